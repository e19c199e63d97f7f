// The accessors of the named pictures. Each passes its own file name to the
// platform's loader, which keeps one picture per file.

#include "NamedPictures.h"

#include "platform/NamedPictureFiles.h"

#include <QHash>

namespace NamedPictures {

namespace {

Picture load(const char *file)
{
    return NamedPictureFiles::load(QLatin1String(file));
}

} // namespace

const std::vector<Entry> &catalogue()
{
    static const std::vector<Entry> entries = {
        {"print_icon", "print_icon"},
        {"print_over", "print_over"},
        {"print_icon_grey", "print_icon_grey"},
        {"flip_image_icon", "flip_image_icon"},
        {"flip_image_over", "flip_image_over"},
        {"anterior_icon", "anterior_icon"},
        {"anterior_over", "anterior_over"},
        {"posterior_icon", "posterior_icon"},
        {"posterior_over", "posterior_over"},
        {"show_text_icon", "show_text_icon"},
        {"show_text_over", "show_text_over"},
        {"hide_text_icon", "hide_text_icon"},
        {"hide_text_over", "hide_text_over"},
        {"notes_icon", "notes_icon"},
        {"notes_icon_over", "notes_icon_over"},
        {"notes_icon_grey", "notes_icon_grey"},
        {"zones_show", "zones_show"},
        {"zones_show_over", "zones_show_over"},
        {"zones_hide", "zones_hide"},
        {"zones_hide_over", "zones_hide_over"},
        {"FrequencyModeSelectorNext", "FrequencyModeSelectorNext"},
        {"FrequencyModeSelectorNext_over", "FrequencyModeSelectorNext_over"},
        {"FrequencyModeSelectorPrev", "FrequencyModeSelectorPrev"},
        {"FrequencyModeSelectorPrev_over", "FrequencyModeSelectorPrev_over"},
        {"showLegendIcon", "showLegendIcon"},
        {"zenthrax_icon", "zenthrax_icon"},
        {"zenthrax_over", "zenthrax_over"},
        {"BkgFade", "BkgFade"},
        {"save_icon", "save_icon"},
        {"save_over", "save_over"},
        {"cancel_icon", "cancel_icon"},
        {"cancel_over", "cancel_over"},
        {"edit_show_all", "edit_show_all"},
        {"edit_show_all_over", "edit_show_all_over"},
        {"edit_hide_all", "edit_hide_all"},
        {"edit_hide_all_over", "edit_hide_all_over"},
        {"targetCursor", "targetCursor"},
        {"magnifier_zoom_in", "magnifier_zoom_in"},
        {"magnifier_zoom_out", "magnifier_zoom_out"},
        {"AddItemIcon", "AddItemIcon"},
        {"editItemIcon", "editItemIcon"},
        {"deleteItemIcon", "deleteItemIcon"},
        {"addsmall", "add-small"},
        {"deletesmall", "delete-small"},
        {"clear_search_light", "clear_search_light"},
        {"clear_search_dark", "clear_search_dark"},
        {"Default", "Default"},
        {"ImageOnly", "ImageOnly"},
        {"PrintEverything", "PrintEverything"},
        {"sources", "sources"},
        {"anterior_icon_es", "anterior_icon_es"},
        {"anterior_over_es", "anterior_over_es"},
        {"cancel_icon_es", "cancel_icon_es"},
        {"cancel_over_es", "cancel_over_es"},
        {"flip_image_icon_es", "flip_image_icon_es"},
        {"flip_image_over_es", "flip_image_over_es"},
        {"hide_text_icon_es", "hide_text_icon_es"},
        {"hide_text_over_es", "hide_text_over_es"},
        {"notes_icon_es", "notes_icon_es"},
        {"notes_icon_grey_es", "notes_icon_grey_es"},
        {"notes_icon_over_es", "notes_icon_over_es"},
        {"posterior_icon_es", "posterior_icon_es"},
        {"posterior_over_es", "posterior_over_es"},
        {"print_icon_es", "print_icon_es"},
        {"print_icon_grey_es", "print_icon_grey_es"},
        {"print_over_es", "print_over_es"},
        {"save_icon_es", "save_icon_es"},
        {"save_over_es", "save_over_es"},
        {"show_text_icon_es", "show_text_icon_es"},
        {"show_text_over_es", "show_text_over_es"},
        {"zones_hide_es", "zones_hide_es"},
        {"zones_hide_over_es", "zones_hide_over_es"},
        {"zones_show_es", "zones_show_es"},
        {"zones_show_over_es", "zones_show_over_es"},
        {"edit_hide_all_es", "edit_hide_all_es"},
        {"edit_hide_all_over_es", "edit_hide_all_over_es"},
        {"edit_show_all_es", "edit_show_all_es"},
        {"edit_show_all_over_es", "edit_show_all_over_es"},
        {"anterior_icon_de", "anterior_icon_de"},
        {"anterior_over_de", "anterior_over_de"},
        {"cancel_icon_de", "cancel_icon_de"},
        {"cancel_over_de", "cancel_over_de"},
        {"flip_image_icon_de", "flip_image_icon_de"},
        {"flip_image_over_de", "flip_image_over_de"},
        {"hide_text_icon_de", "hide_text_icon_de"},
        {"hide_text_over_de", "hide_text_over_de"},
        {"notes_icon_de", "notes_icon_de"},
        {"notes_icon_grey_de", "notes_icon_grey_de"},
        {"notes_icon_over_de", "notes_icon_over_de"},
        {"posterior_icon_de", "posterior_icon_de"},
        {"posterior_over_de", "posterior_over_de"},
        {"print_icon_de", "print_icon_de"},
        {"print_icon_grey_de", "print_icon_grey_de"},
        {"print_over_de", "print_over_de"},
        {"save_icon_de", "save_icon_de"},
        {"save_over_de", "save_over_de"},
        {"show_text_icon_de", "show_text_icon_de"},
        {"show_text_over_de", "show_text_over_de"},
        {"zones_hide_de", "zones_hide_de"},
        {"zones_hide_over_de", "zones_hide_over_de"},
        {"zones_show_de", "zones_show_de"},
        {"zones_show_over_de", "zones_show_over_de"},
        {"edit_hide_all_de", "edit_hide_all_de"},
        {"edit_hide_all_over_de", "edit_hide_all_over_de"},
        {"edit_show_all_de", "edit_show_all_de"},
        {"edit_show_all_over_de", "edit_show_all_over_de"},
        {"anterior_icon_fr", "anterior_icon_fr"},
        {"anterior_over_fr", "anterior_over_fr"},
        {"cancel_icon_fr", "cancel_icon_fr"},
        {"cancel_over_fr", "cancel_over_fr"},
        {"flip_image_icon_fr", "flip_image_icon_fr"},
        {"flip_image_over_fr", "flip_image_over_fr"},
        {"hide_text_icon_fr", "hide_text_icon_fr"},
        {"hide_text_over_fr", "hide_text_over_fr"},
        {"notes_icon_fr", "notes_icon_fr"},
        {"notes_icon_grey_fr", "notes_icon_grey_fr"},
        {"notes_icon_over_fr", "notes_icon_over_fr"},
        {"posterior_icon_fr", "posterior_icon_fr"},
        {"posterior_over_fr", "posterior_over_fr"},
        {"print_icon_fr", "print_icon_fr"},
        {"print_icon_grey_fr", "print_icon_grey_fr"},
        {"print_over_fr", "print_over_fr"},
        {"save_icon_fr", "save_icon_fr"},
        {"save_over_fr", "save_over_fr"},
        {"show_text_icon_fr", "show_text_icon_fr"},
        {"show_text_over_fr", "show_text_over_fr"},
        {"zones_hide_fr", "zones_hide_fr"},
        {"zones_hide_over_fr", "zones_hide_over_fr"},
        {"zones_show_fr", "zones_show_fr"},
        {"zones_show_over_fr", "zones_show_over_fr"},
        {"edit_hide_all_fr", "edit_hide_all_fr"},
        {"edit_hide_all_over_fr", "edit_hide_all_over_fr"},
        {"edit_show_all_fr", "edit_show_all_fr"},
        {"edit_show_all_over_fr", "edit_show_all_over_fr"},
        {"anterior_icon_bp", "anterior_icon_bp"},
        {"anterior_over_bp", "anterior_over_bp"},
        {"cancel_icon_bp", "cancel_icon_bp"},
        {"cancel_over_bp", "cancel_over_bp"},
        {"flip_image_icon_bp", "flip_image_icon_bp"},
        {"flip_image_over_bp", "flip_image_over_bp"},
        {"hide_text_icon_bp", "hide_text_icon_bp"},
        {"hide_text_over_bp", "hide_text_over_bp"},
        {"notes_icon_bp", "notes_icon_bp"},
        {"notes_icon_grey_bp", "notes_icon_grey_bp"},
        {"notes_icon_over_bp", "notes_icon_over_bp"},
        {"posterior_icon_bp", "posterior_icon_bp"},
        {"posterior_over_bp", "posterior_over_bp"},
        {"print_icon_bp", "print_icon_bp"},
        {"print_icon_grey_bp", "print_icon_grey_bp"},
        {"print_over_bp", "print_over_bp"},
        {"save_icon_bp", "save_icon_bp"},
        {"save_over_bp", "save_over_bp"},
        {"show_text_icon_bp", "show_text_icon_bp"},
        {"show_text_over_bp", "show_text_over_bp"},
        {"zones_hide_bp", "zones_hide_bp"},
        {"zones_hide_over_bp", "zones_hide_over_bp"},
        {"zones_show_bp", "zones_show_bp"},
        {"zones_show_over_bp", "zones_show_over_bp"},
        {"edit_hide_all_bp", "edit_hide_all_bp"},
        {"edit_hide_all_over_bp", "edit_hide_all_over_bp"},
        {"edit_show_all_bp", "edit_show_all_bp"},
        {"edit_show_all_over_bp", "edit_show_all_over_bp"},
        {"Ear0001", "Ear0001"},
        {"Ear0002", "Ear0002"},
        {"Ear0003", "Ear0003"},
        {"Ear0004", "Ear0004"},
        {"Ear0005", "Ear0005"},
        {"Ear0006", "Ear0006"},
        {"Ear0007", "Ear0007"},
        {"Ear0008", "Ear0008"},
        {"Ear0009", "Ear0009"},
        {"Ear0010", "Ear0010"},
        {"Ear0011", "Ear0011"},
        {"Ear0012", "Ear0012"},
        {"Ear0013", "Ear0013"},
        {"Ear0014", "Ear0014"},
        {"Ear0015", "Ear0015"},
        {"Ear0016", "Ear0016"},
        {"Ear0017", "Ear0017"},
        {"Ear0018", "Ear0018"},
        {"Ear0019", "Ear0019"},
        {"Ear0020", "Ear0020"},
        {"Ear0021", "Ear0021"},
        {"Ear0022", "Ear0022"},
        {"Ear0023", "Ear0023"},
        {"Ear0024", "Ear0024"},
        {"Ear0025", "Ear0025"},
        {"Ear0026", "Ear0026"},
        {"Ear0027", "Ear0027"},
        {"Ear0028", "Ear0028"},
        {"Ear0029", "Ear0029"},
        {"Ear0030", "Ear0030"},
        {"Ear0031", "Ear0031"},
        {"Ear0032", "Ear0032"},
        {"Ear0033", "Ear0033"},
        {"Ear0034", "Ear0034"},
        {"Ear0035", "Ear0035"},
        {"Ear0036", "Ear0036"},
        {"Ear0037", "Ear0037"},
        {"Ear0038", "Ear0038"},
        {"Ear0039", "Ear0039"},
        {"Ear0040", "Ear0040"},
        {"Ear0041", "Ear0041"},
        {"Ear0042", "Ear0042"},
        {"Ear0043", "Ear0043"},
        {"Ear0044", "Ear0044"},
        {"Ear0045", "Ear0045"},
        {"Ear0046", "Ear0046"},
        {"Ear0047", "Ear0047"},
        {"Ear0048", "Ear0048"},
        {"Ear0049", "Ear0049"},
        {"Ear0050", "Ear0050"},
        {"Ear0051", "Ear0051"},
        {"Ear0052", "Ear0052"},
        {"Ear0053", "Ear0053"},
        {"Ear0054", "Ear0054"},
        {"Ear0055", "Ear0055"},
        {"Ear0056", "Ear0056"},
        {"Ear0057", "Ear0057"},
        {"Ear0058", "Ear0058"},
        {"Ear0059", "Ear0059"},
        {"Ear0060", "Ear0060"},
        {"Ear0061", "Ear0061"},
        {"Ear0062", "Ear0062"},
        {"Ear0063", "Ear0063"},
        {"Ear0064", "Ear0064"},
        {"Ear0065", "Ear0065"},
        {"Ear0066", "Ear0066"},
        {"Ear0067", "Ear0067"},
        {"Ear0068", "Ear0068"},
        {"Ear0069", "Ear0069"},
        {"Ear0070", "Ear0070"},
        {"Ear0071", "Ear0071"},
        {"Ear0072", "Ear0072"},
        {"Ear0073", "Ear0073"},
        {"Ear0074", "Ear0074"},
        {"Ear0075", "Ear0075"},
        {"Ear0076", "Ear0076"},
        {"Ear0077", "Ear0077"},
        {"Ear0078", "Ear0078"},
        {"Ear0079", "Ear0079"},
        {"Ear0080", "Ear0080"},
        {"Ear0081", "Ear0081"},
        {"Ear0082", "Ear0082"},
        {"Ear0083", "Ear0083"},
        {"Ear0084", "Ear0084"},
        {"Ear0085", "Ear0085"},
        {"Ear0086", "Ear0086"},
        {"Ear0087", "Ear0087"},
        {"Ear0088", "Ear0088"},
        {"Ear0089", "Ear0089"},
        {"Ear0090", "Ear0090"},
        {"Ear0091", "Ear0091"},
        {"Ear0092", "Ear0092"},
        {"Ear0093", "Ear0093"},
        {"Ear0094", "Ear0094"},
        {"Ear0095", "Ear0095"},
        {"Ear0096", "Ear0096"},
    };
    return entries;
}

QString languageSuffix(const QString &language)
{
    static const QHash<QString, QString> suffixes = {
        {QStringLiteral("Español"), QStringLiteral("_es")},
        {QStringLiteral("Deutsch"), QStringLiteral("_de")},
        {QStringLiteral("Français"), QStringLiteral("_fr")},
        {QStringLiteral("Português"), QStringLiteral("_bp")},
    };
    return suffixes.value(language);
}

Picture byName(const QString &name)
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> byPictureName;
        for (const Entry &entry : catalogue())
            byPictureName.insert(QLatin1String(entry.name), QLatin1String(entry.file));
        return byPictureName;
    }();
    const auto file = files.constFind(name);
    return file == files.constEnd() ? Picture() : NamedPictureFiles::load(file.value());
}

Picture localized(const QString &englishName, const QString &language)
{
    return byName(englishName + languageSuffix(language));
}

// One line per picture.
// clang-format off
Picture _x_print_icon() { return load("print_icon"); }
Picture _x_print_over() { return load("print_over"); }
Picture _x_print_icon_grey() { return load("print_icon_grey"); }
Picture _x_flip_image_icon() { return load("flip_image_icon"); }
Picture _x_flip_image_over() { return load("flip_image_over"); }
Picture _x_anterior_icon() { return load("anterior_icon"); }
Picture _x_anterior_over() { return load("anterior_over"); }
Picture _x_posterior_icon() { return load("posterior_icon"); }
Picture _x_posterior_over() { return load("posterior_over"); }
Picture _x_show_text_icon() { return load("show_text_icon"); }
Picture _x_show_text_over() { return load("show_text_over"); }
Picture _x_hide_text_icon() { return load("hide_text_icon"); }
Picture _x_hide_text_over() { return load("hide_text_over"); }
Picture _x_notes_icon() { return load("notes_icon"); }
Picture _x_notes_icon_over() { return load("notes_icon_over"); }
Picture _x_notes_icon_grey() { return load("notes_icon_grey"); }
Picture _x_zones_show() { return load("zones_show"); }
Picture _x_zones_show_over() { return load("zones_show_over"); }
Picture _x_zones_hide() { return load("zones_hide"); }
Picture _x_zones_hide_over() { return load("zones_hide_over"); }
Picture _x_FrequencyModeSelectorNext() { return load("FrequencyModeSelectorNext"); }
Picture _x_FrequencyModeSelectorNext_over() { return load("FrequencyModeSelectorNext_over"); }
Picture _x_FrequencyModeSelectorPrev() { return load("FrequencyModeSelectorPrev"); }
Picture _x_FrequencyModeSelectorPrev_over() { return load("FrequencyModeSelectorPrev_over"); }
Picture _x_showLegendIcon() { return load("showLegendIcon"); }
Picture _x_zenthrax_icon() { return load("zenthrax_icon"); }
Picture _x_zenthrax_over() { return load("zenthrax_over"); }
Picture _x_BkgFade() { return load("BkgFade"); }
Picture _x_save_icon() { return load("save_icon"); }
Picture _x_save_over() { return load("save_over"); }
Picture _x_cancel_icon() { return load("cancel_icon"); }
Picture _x_cancel_over() { return load("cancel_over"); }
Picture _x_edit_show_all() { return load("edit_show_all"); }
Picture _x_edit_show_all_over() { return load("edit_show_all_over"); }
Picture _x_edit_hide_all() { return load("edit_hide_all"); }
Picture _x_edit_hide_all_over() { return load("edit_hide_all_over"); }
Picture _x_targetCursor() { return load("targetCursor"); }
Picture _x_magnifier_zoom_in() { return load("magnifier_zoom_in"); }
Picture _x_magnifier_zoom_out() { return load("magnifier_zoom_out"); }
Picture _x_AddItemIcon() { return load("AddItemIcon"); }
Picture _x_editItemIcon() { return load("editItemIcon"); }
Picture _x_deleteItemIcon() { return load("deleteItemIcon"); }
Picture _x_addsmall() { return load("add-small"); }
Picture _x_deletesmall() { return load("delete-small"); }
Picture _x_clear_search_light() { return load("clear_search_light"); }
Picture _x_clear_search_dark() { return load("clear_search_dark"); }
Picture _x_Default() { return load("Default"); }
Picture _x_ImageOnly() { return load("ImageOnly"); }
Picture _x_PrintEverything() { return load("PrintEverything"); }
Picture _x_sources() { return load("sources"); }
Picture _x_anterior_icon_es() { return load("anterior_icon_es"); }
Picture _x_anterior_over_es() { return load("anterior_over_es"); }
Picture _x_cancel_icon_es() { return load("cancel_icon_es"); }
Picture _x_cancel_over_es() { return load("cancel_over_es"); }
Picture _x_flip_image_icon_es() { return load("flip_image_icon_es"); }
Picture _x_flip_image_over_es() { return load("flip_image_over_es"); }
Picture _x_hide_text_icon_es() { return load("hide_text_icon_es"); }
Picture _x_hide_text_over_es() { return load("hide_text_over_es"); }
Picture _x_notes_icon_es() { return load("notes_icon_es"); }
Picture _x_notes_icon_grey_es() { return load("notes_icon_grey_es"); }
Picture _x_notes_icon_over_es() { return load("notes_icon_over_es"); }
Picture _x_posterior_icon_es() { return load("posterior_icon_es"); }
Picture _x_posterior_over_es() { return load("posterior_over_es"); }
Picture _x_print_icon_es() { return load("print_icon_es"); }
Picture _x_print_icon_grey_es() { return load("print_icon_grey_es"); }
Picture _x_print_over_es() { return load("print_over_es"); }
Picture _x_save_icon_es() { return load("save_icon_es"); }
Picture _x_save_over_es() { return load("save_over_es"); }
Picture _x_show_text_icon_es() { return load("show_text_icon_es"); }
Picture _x_show_text_over_es() { return load("show_text_over_es"); }
Picture _x_zones_hide_es() { return load("zones_hide_es"); }
Picture _x_zones_hide_over_es() { return load("zones_hide_over_es"); }
Picture _x_zones_show_es() { return load("zones_show_es"); }
Picture _x_zones_show_over_es() { return load("zones_show_over_es"); }
Picture _x_edit_hide_all_es() { return load("edit_hide_all_es"); }
Picture _x_edit_hide_all_over_es() { return load("edit_hide_all_over_es"); }
Picture _x_edit_show_all_es() { return load("edit_show_all_es"); }
Picture _x_edit_show_all_over_es() { return load("edit_show_all_over_es"); }
Picture _x_anterior_icon_de() { return load("anterior_icon_de"); }
Picture _x_anterior_over_de() { return load("anterior_over_de"); }
Picture _x_cancel_icon_de() { return load("cancel_icon_de"); }
Picture _x_cancel_over_de() { return load("cancel_over_de"); }
Picture _x_flip_image_icon_de() { return load("flip_image_icon_de"); }
Picture _x_flip_image_over_de() { return load("flip_image_over_de"); }
Picture _x_hide_text_icon_de() { return load("hide_text_icon_de"); }
Picture _x_hide_text_over_de() { return load("hide_text_over_de"); }
Picture _x_notes_icon_de() { return load("notes_icon_de"); }
Picture _x_notes_icon_grey_de() { return load("notes_icon_grey_de"); }
Picture _x_notes_icon_over_de() { return load("notes_icon_over_de"); }
Picture _x_posterior_icon_de() { return load("posterior_icon_de"); }
Picture _x_posterior_over_de() { return load("posterior_over_de"); }
Picture _x_print_icon_de() { return load("print_icon_de"); }
Picture _x_print_icon_grey_de() { return load("print_icon_grey_de"); }
Picture _x_print_over_de() { return load("print_over_de"); }
Picture _x_save_icon_de() { return load("save_icon_de"); }
Picture _x_save_over_de() { return load("save_over_de"); }
Picture _x_show_text_icon_de() { return load("show_text_icon_de"); }
Picture _x_show_text_over_de() { return load("show_text_over_de"); }
Picture _x_zones_hide_de() { return load("zones_hide_de"); }
Picture _x_zones_hide_over_de() { return load("zones_hide_over_de"); }
Picture _x_zones_show_de() { return load("zones_show_de"); }
Picture _x_zones_show_over_de() { return load("zones_show_over_de"); }
Picture _x_edit_hide_all_de() { return load("edit_hide_all_de"); }
Picture _x_edit_hide_all_over_de() { return load("edit_hide_all_over_de"); }
Picture _x_edit_show_all_de() { return load("edit_show_all_de"); }
Picture _x_edit_show_all_over_de() { return load("edit_show_all_over_de"); }
Picture _x_anterior_icon_fr() { return load("anterior_icon_fr"); }
Picture _x_anterior_over_fr() { return load("anterior_over_fr"); }
Picture _x_cancel_icon_fr() { return load("cancel_icon_fr"); }
Picture _x_cancel_over_fr() { return load("cancel_over_fr"); }
Picture _x_flip_image_icon_fr() { return load("flip_image_icon_fr"); }
Picture _x_flip_image_over_fr() { return load("flip_image_over_fr"); }
Picture _x_hide_text_icon_fr() { return load("hide_text_icon_fr"); }
Picture _x_hide_text_over_fr() { return load("hide_text_over_fr"); }
Picture _x_notes_icon_fr() { return load("notes_icon_fr"); }
Picture _x_notes_icon_grey_fr() { return load("notes_icon_grey_fr"); }
Picture _x_notes_icon_over_fr() { return load("notes_icon_over_fr"); }
Picture _x_posterior_icon_fr() { return load("posterior_icon_fr"); }
Picture _x_posterior_over_fr() { return load("posterior_over_fr"); }
Picture _x_print_icon_fr() { return load("print_icon_fr"); }
Picture _x_print_icon_grey_fr() { return load("print_icon_grey_fr"); }
Picture _x_print_over_fr() { return load("print_over_fr"); }
Picture _x_save_icon_fr() { return load("save_icon_fr"); }
Picture _x_save_over_fr() { return load("save_over_fr"); }
Picture _x_show_text_icon_fr() { return load("show_text_icon_fr"); }
Picture _x_show_text_over_fr() { return load("show_text_over_fr"); }
Picture _x_zones_hide_fr() { return load("zones_hide_fr"); }
Picture _x_zones_hide_over_fr() { return load("zones_hide_over_fr"); }
Picture _x_zones_show_fr() { return load("zones_show_fr"); }
Picture _x_zones_show_over_fr() { return load("zones_show_over_fr"); }
Picture _x_edit_hide_all_fr() { return load("edit_hide_all_fr"); }
Picture _x_edit_hide_all_over_fr() { return load("edit_hide_all_over_fr"); }
Picture _x_edit_show_all_fr() { return load("edit_show_all_fr"); }
Picture _x_edit_show_all_over_fr() { return load("edit_show_all_over_fr"); }
Picture _x_anterior_icon_bp() { return load("anterior_icon_bp"); }
Picture _x_anterior_over_bp() { return load("anterior_over_bp"); }
Picture _x_cancel_icon_bp() { return load("cancel_icon_bp"); }
Picture _x_cancel_over_bp() { return load("cancel_over_bp"); }
Picture _x_flip_image_icon_bp() { return load("flip_image_icon_bp"); }
Picture _x_flip_image_over_bp() { return load("flip_image_over_bp"); }
Picture _x_hide_text_icon_bp() { return load("hide_text_icon_bp"); }
Picture _x_hide_text_over_bp() { return load("hide_text_over_bp"); }
Picture _x_notes_icon_bp() { return load("notes_icon_bp"); }
Picture _x_notes_icon_grey_bp() { return load("notes_icon_grey_bp"); }
Picture _x_notes_icon_over_bp() { return load("notes_icon_over_bp"); }
Picture _x_posterior_icon_bp() { return load("posterior_icon_bp"); }
Picture _x_posterior_over_bp() { return load("posterior_over_bp"); }
Picture _x_print_icon_bp() { return load("print_icon_bp"); }
Picture _x_print_icon_grey_bp() { return load("print_icon_grey_bp"); }
Picture _x_print_over_bp() { return load("print_over_bp"); }
Picture _x_save_icon_bp() { return load("save_icon_bp"); }
Picture _x_save_over_bp() { return load("save_over_bp"); }
Picture _x_show_text_icon_bp() { return load("show_text_icon_bp"); }
Picture _x_show_text_over_bp() { return load("show_text_over_bp"); }
Picture _x_zones_hide_bp() { return load("zones_hide_bp"); }
Picture _x_zones_hide_over_bp() { return load("zones_hide_over_bp"); }
Picture _x_zones_show_bp() { return load("zones_show_bp"); }
Picture _x_zones_show_over_bp() { return load("zones_show_over_bp"); }
Picture _x_edit_hide_all_bp() { return load("edit_hide_all_bp"); }
Picture _x_edit_hide_all_over_bp() { return load("edit_hide_all_over_bp"); }
Picture _x_edit_show_all_bp() { return load("edit_show_all_bp"); }
Picture _x_edit_show_all_over_bp() { return load("edit_show_all_over_bp"); }
Picture _x_Ear0001() { return load("Ear0001"); }
Picture _x_Ear0002() { return load("Ear0002"); }
Picture _x_Ear0003() { return load("Ear0003"); }
Picture _x_Ear0004() { return load("Ear0004"); }
Picture _x_Ear0005() { return load("Ear0005"); }
Picture _x_Ear0006() { return load("Ear0006"); }
Picture _x_Ear0007() { return load("Ear0007"); }
Picture _x_Ear0008() { return load("Ear0008"); }
Picture _x_Ear0009() { return load("Ear0009"); }
Picture _x_Ear0010() { return load("Ear0010"); }
Picture _x_Ear0011() { return load("Ear0011"); }
Picture _x_Ear0012() { return load("Ear0012"); }
Picture _x_Ear0013() { return load("Ear0013"); }
Picture _x_Ear0014() { return load("Ear0014"); }
Picture _x_Ear0015() { return load("Ear0015"); }
Picture _x_Ear0016() { return load("Ear0016"); }
Picture _x_Ear0017() { return load("Ear0017"); }
Picture _x_Ear0018() { return load("Ear0018"); }
Picture _x_Ear0019() { return load("Ear0019"); }
Picture _x_Ear0020() { return load("Ear0020"); }
Picture _x_Ear0021() { return load("Ear0021"); }
Picture _x_Ear0022() { return load("Ear0022"); }
Picture _x_Ear0023() { return load("Ear0023"); }
Picture _x_Ear0024() { return load("Ear0024"); }
Picture _x_Ear0025() { return load("Ear0025"); }
Picture _x_Ear0026() { return load("Ear0026"); }
Picture _x_Ear0027() { return load("Ear0027"); }
Picture _x_Ear0028() { return load("Ear0028"); }
Picture _x_Ear0029() { return load("Ear0029"); }
Picture _x_Ear0030() { return load("Ear0030"); }
Picture _x_Ear0031() { return load("Ear0031"); }
Picture _x_Ear0032() { return load("Ear0032"); }
Picture _x_Ear0033() { return load("Ear0033"); }
Picture _x_Ear0034() { return load("Ear0034"); }
Picture _x_Ear0035() { return load("Ear0035"); }
Picture _x_Ear0036() { return load("Ear0036"); }
Picture _x_Ear0037() { return load("Ear0037"); }
Picture _x_Ear0038() { return load("Ear0038"); }
Picture _x_Ear0039() { return load("Ear0039"); }
Picture _x_Ear0040() { return load("Ear0040"); }
Picture _x_Ear0041() { return load("Ear0041"); }
Picture _x_Ear0042() { return load("Ear0042"); }
Picture _x_Ear0043() { return load("Ear0043"); }
Picture _x_Ear0044() { return load("Ear0044"); }
Picture _x_Ear0045() { return load("Ear0045"); }
Picture _x_Ear0046() { return load("Ear0046"); }
Picture _x_Ear0047() { return load("Ear0047"); }
Picture _x_Ear0048() { return load("Ear0048"); }
Picture _x_Ear0049() { return load("Ear0049"); }
Picture _x_Ear0050() { return load("Ear0050"); }
Picture _x_Ear0051() { return load("Ear0051"); }
Picture _x_Ear0052() { return load("Ear0052"); }
Picture _x_Ear0053() { return load("Ear0053"); }
Picture _x_Ear0054() { return load("Ear0054"); }
Picture _x_Ear0055() { return load("Ear0055"); }
Picture _x_Ear0056() { return load("Ear0056"); }
Picture _x_Ear0057() { return load("Ear0057"); }
Picture _x_Ear0058() { return load("Ear0058"); }
Picture _x_Ear0059() { return load("Ear0059"); }
Picture _x_Ear0060() { return load("Ear0060"); }
Picture _x_Ear0061() { return load("Ear0061"); }
Picture _x_Ear0062() { return load("Ear0062"); }
Picture _x_Ear0063() { return load("Ear0063"); }
Picture _x_Ear0064() { return load("Ear0064"); }
Picture _x_Ear0065() { return load("Ear0065"); }
Picture _x_Ear0066() { return load("Ear0066"); }
Picture _x_Ear0067() { return load("Ear0067"); }
Picture _x_Ear0068() { return load("Ear0068"); }
Picture _x_Ear0069() { return load("Ear0069"); }
Picture _x_Ear0070() { return load("Ear0070"); }
Picture _x_Ear0071() { return load("Ear0071"); }
Picture _x_Ear0072() { return load("Ear0072"); }
Picture _x_Ear0073() { return load("Ear0073"); }
Picture _x_Ear0074() { return load("Ear0074"); }
Picture _x_Ear0075() { return load("Ear0075"); }
Picture _x_Ear0076() { return load("Ear0076"); }
Picture _x_Ear0077() { return load("Ear0077"); }
Picture _x_Ear0078() { return load("Ear0078"); }
Picture _x_Ear0079() { return load("Ear0079"); }
Picture _x_Ear0080() { return load("Ear0080"); }
Picture _x_Ear0081() { return load("Ear0081"); }
Picture _x_Ear0082() { return load("Ear0082"); }
Picture _x_Ear0083() { return load("Ear0083"); }
Picture _x_Ear0084() { return load("Ear0084"); }
Picture _x_Ear0085() { return load("Ear0085"); }
Picture _x_Ear0086() { return load("Ear0086"); }
Picture _x_Ear0087() { return load("Ear0087"); }
Picture _x_Ear0088() { return load("Ear0088"); }
Picture _x_Ear0089() { return load("Ear0089"); }
Picture _x_Ear0090() { return load("Ear0090"); }
Picture _x_Ear0091() { return load("Ear0091"); }
Picture _x_Ear0092() { return load("Ear0092"); }
Picture _x_Ear0093() { return load("Ear0093"); }
Picture _x_Ear0094() { return load("Ear0094"); }
Picture _x_Ear0095() { return load("Ear0095"); }
Picture _x_Ear0096() { return load("Ear0096"); }

// clang-format on

} // namespace NamedPictures
