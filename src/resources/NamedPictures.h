#pragma once

#include "platform/Picture.h"

#include <QString>

#include <vector>

// The pictures that ship with the program ("<resources>/Pictures/<file>.png"),
// one accessor per picture name: `_x_` and the name. Each picture is read on
// first use and kept for the rest of the run; a picture whose file cannot be
// read is not kept, so the next call tries the file again. Every name has its
// own picture: loading `print_icon` leaves `print_icon_grey` and
// `print_icon_es` untouched.
//
// Naming: `_over` is the mouse-over state, `_grey` the disabled state; a
// language variant appends `_es`, `_de`, `_fr` or `_bp` after any state suffix
// (`print_icon_grey_es`); English has no suffix. `addsmall` and `deletesmall`
// read "add-small.png" and "delete-small.png".
namespace NamedPictures {

struct Entry
{
    const char *name; // the picture name, as in the accessor's name
    const char *file; // the file name without ".png"
};

// All 258 pictures: 50 base pictures, 28 of them in four more languages, and
// the 96 frames of the 3D-ear button.
const std::vector<Entry> &catalogue();

// The language suffix of an interface language name ("Español" -> "_es");
// empty for English and for any name that is not one of the five.
QString languageSuffix(const QString &language);

// The picture of a name from the catalogue, kept like the accessors' pictures;
// null for a name the catalogue lacks or whose file cannot be read.
Picture byName(const QString &name);
// The variant of an English picture name for an interface language
// (`localized("notes_icon_grey", "Português")` is `notes_icon_grey_bp`).
Picture localized(const QString &englishName, const QString &language);

// ---- main toolbar ----
Picture _x_print_icon();
Picture _x_print_over();
Picture _x_print_icon_grey();
Picture _x_flip_image_icon();
Picture _x_flip_image_over();
Picture _x_anterior_icon();
Picture _x_anterior_over();
Picture _x_posterior_icon();
Picture _x_posterior_over();
Picture _x_show_text_icon();
Picture _x_show_text_over();
Picture _x_hide_text_icon();
Picture _x_hide_text_over();
Picture _x_notes_icon();
Picture _x_notes_icon_over();
Picture _x_notes_icon_grey();
Picture _x_zones_show();
Picture _x_zones_show_over();
Picture _x_zones_hide();
Picture _x_zones_hide_over();
Picture _x_FrequencyModeSelectorNext();
Picture _x_FrequencyModeSelectorNext_over();
Picture _x_FrequencyModeSelectorPrev();
Picture _x_FrequencyModeSelectorPrev_over();
Picture _x_showLegendIcon();
Picture _x_zenthrax_icon();
Picture _x_zenthrax_over();

// ---- window background ----
Picture _x_BkgFade();

// ---- editor and notes buttons ----
Picture _x_save_icon();
Picture _x_save_over();
Picture _x_cancel_icon();
Picture _x_cancel_over();
Picture _x_edit_show_all();
Picture _x_edit_show_all_over();
Picture _x_edit_hide_all();
Picture _x_edit_hide_all_over();

// ---- cursor and zoom ----
Picture _x_targetCursor();
Picture _x_magnifier_zoom_in();
Picture _x_magnifier_zoom_out();

// ---- item icons ----
Picture _x_AddItemIcon();
Picture _x_editItemIcon();
Picture _x_deleteItemIcon();

// ---- list-row icons ----
Picture _x_addsmall();
Picture _x_deletesmall();

// ---- search box ----
Picture _x_clear_search_light();
Picture _x_clear_search_dark();

// ---- windows ----
Picture _x_Default();
Picture _x_ImageOnly();
Picture _x_PrintEverything();
Picture _x_sources();

// ---- per-language variants ----
Picture _x_anterior_icon_es();
Picture _x_anterior_over_es();
Picture _x_cancel_icon_es();
Picture _x_cancel_over_es();
Picture _x_flip_image_icon_es();
Picture _x_flip_image_over_es();
Picture _x_hide_text_icon_es();
Picture _x_hide_text_over_es();
Picture _x_notes_icon_es();
Picture _x_notes_icon_grey_es();
Picture _x_notes_icon_over_es();
Picture _x_posterior_icon_es();
Picture _x_posterior_over_es();
Picture _x_print_icon_es();
Picture _x_print_icon_grey_es();
Picture _x_print_over_es();
Picture _x_save_icon_es();
Picture _x_save_over_es();
Picture _x_show_text_icon_es();
Picture _x_show_text_over_es();
Picture _x_zones_hide_es();
Picture _x_zones_hide_over_es();
Picture _x_zones_show_es();
Picture _x_zones_show_over_es();
Picture _x_edit_hide_all_es();
Picture _x_edit_hide_all_over_es();
Picture _x_edit_show_all_es();
Picture _x_edit_show_all_over_es();

Picture _x_anterior_icon_de();
Picture _x_anterior_over_de();
Picture _x_cancel_icon_de();
Picture _x_cancel_over_de();
Picture _x_flip_image_icon_de();
Picture _x_flip_image_over_de();
Picture _x_hide_text_icon_de();
Picture _x_hide_text_over_de();
Picture _x_notes_icon_de();
Picture _x_notes_icon_grey_de();
Picture _x_notes_icon_over_de();
Picture _x_posterior_icon_de();
Picture _x_posterior_over_de();
Picture _x_print_icon_de();
Picture _x_print_icon_grey_de();
Picture _x_print_over_de();
Picture _x_save_icon_de();
Picture _x_save_over_de();
Picture _x_show_text_icon_de();
Picture _x_show_text_over_de();
Picture _x_zones_hide_de();
Picture _x_zones_hide_over_de();
Picture _x_zones_show_de();
Picture _x_zones_show_over_de();
Picture _x_edit_hide_all_de();
Picture _x_edit_hide_all_over_de();
Picture _x_edit_show_all_de();
Picture _x_edit_show_all_over_de();

Picture _x_anterior_icon_fr();
Picture _x_anterior_over_fr();
Picture _x_cancel_icon_fr();
Picture _x_cancel_over_fr();
Picture _x_flip_image_icon_fr();
Picture _x_flip_image_over_fr();
Picture _x_hide_text_icon_fr();
Picture _x_hide_text_over_fr();
Picture _x_notes_icon_fr();
Picture _x_notes_icon_grey_fr();
Picture _x_notes_icon_over_fr();
Picture _x_posterior_icon_fr();
Picture _x_posterior_over_fr();
Picture _x_print_icon_fr();
Picture _x_print_icon_grey_fr();
Picture _x_print_over_fr();
Picture _x_save_icon_fr();
Picture _x_save_over_fr();
Picture _x_show_text_icon_fr();
Picture _x_show_text_over_fr();
Picture _x_zones_hide_fr();
Picture _x_zones_hide_over_fr();
Picture _x_zones_show_fr();
Picture _x_zones_show_over_fr();
Picture _x_edit_hide_all_fr();
Picture _x_edit_hide_all_over_fr();
Picture _x_edit_show_all_fr();
Picture _x_edit_show_all_over_fr();

Picture _x_anterior_icon_bp();
Picture _x_anterior_over_bp();
Picture _x_cancel_icon_bp();
Picture _x_cancel_over_bp();
Picture _x_flip_image_icon_bp();
Picture _x_flip_image_over_bp();
Picture _x_hide_text_icon_bp();
Picture _x_hide_text_over_bp();
Picture _x_notes_icon_bp();
Picture _x_notes_icon_grey_bp();
Picture _x_notes_icon_over_bp();
Picture _x_posterior_icon_bp();
Picture _x_posterior_over_bp();
Picture _x_print_icon_bp();
Picture _x_print_icon_grey_bp();
Picture _x_print_over_bp();
Picture _x_save_icon_bp();
Picture _x_save_over_bp();
Picture _x_show_text_icon_bp();
Picture _x_show_text_over_bp();
Picture _x_zones_hide_bp();
Picture _x_zones_hide_over_bp();
Picture _x_zones_show_bp();
Picture _x_zones_show_over_bp();
Picture _x_edit_hide_all_bp();
Picture _x_edit_hide_all_over_bp();
Picture _x_edit_show_all_bp();
Picture _x_edit_show_all_over_bp();

// ---- frames of the 3D-ear button ----
Picture _x_Ear0001();
Picture _x_Ear0002();
Picture _x_Ear0003();
Picture _x_Ear0004();
Picture _x_Ear0005();
Picture _x_Ear0006();
Picture _x_Ear0007();
Picture _x_Ear0008();
Picture _x_Ear0009();
Picture _x_Ear0010();
Picture _x_Ear0011();
Picture _x_Ear0012();
Picture _x_Ear0013();
Picture _x_Ear0014();
Picture _x_Ear0015();
Picture _x_Ear0016();
Picture _x_Ear0017();
Picture _x_Ear0018();
Picture _x_Ear0019();
Picture _x_Ear0020();
Picture _x_Ear0021();
Picture _x_Ear0022();
Picture _x_Ear0023();
Picture _x_Ear0024();
Picture _x_Ear0025();
Picture _x_Ear0026();
Picture _x_Ear0027();
Picture _x_Ear0028();
Picture _x_Ear0029();
Picture _x_Ear0030();
Picture _x_Ear0031();
Picture _x_Ear0032();
Picture _x_Ear0033();
Picture _x_Ear0034();
Picture _x_Ear0035();
Picture _x_Ear0036();
Picture _x_Ear0037();
Picture _x_Ear0038();
Picture _x_Ear0039();
Picture _x_Ear0040();
Picture _x_Ear0041();
Picture _x_Ear0042();
Picture _x_Ear0043();
Picture _x_Ear0044();
Picture _x_Ear0045();
Picture _x_Ear0046();
Picture _x_Ear0047();
Picture _x_Ear0048();
Picture _x_Ear0049();
Picture _x_Ear0050();
Picture _x_Ear0051();
Picture _x_Ear0052();
Picture _x_Ear0053();
Picture _x_Ear0054();
Picture _x_Ear0055();
Picture _x_Ear0056();
Picture _x_Ear0057();
Picture _x_Ear0058();
Picture _x_Ear0059();
Picture _x_Ear0060();
Picture _x_Ear0061();
Picture _x_Ear0062();
Picture _x_Ear0063();
Picture _x_Ear0064();
Picture _x_Ear0065();
Picture _x_Ear0066();
Picture _x_Ear0067();
Picture _x_Ear0068();
Picture _x_Ear0069();
Picture _x_Ear0070();
Picture _x_Ear0071();
Picture _x_Ear0072();
Picture _x_Ear0073();
Picture _x_Ear0074();
Picture _x_Ear0075();
Picture _x_Ear0076();
Picture _x_Ear0077();
Picture _x_Ear0078();
Picture _x_Ear0079();
Picture _x_Ear0080();
Picture _x_Ear0081();
Picture _x_Ear0082();
Picture _x_Ear0083();
Picture _x_Ear0084();
Picture _x_Ear0085();
Picture _x_Ear0086();
Picture _x_Ear0087();
Picture _x_Ear0088();
Picture _x_Ear0089();
Picture _x_Ear0090();
Picture _x_Ear0091();
Picture _x_Ear0092();
Picture _x_Ear0093();
Picture _x_Ear0094();
Picture _x_Ear0095();
Picture _x_Ear0096();

} // namespace NamedPictures
