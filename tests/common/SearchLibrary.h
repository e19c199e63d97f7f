#pragma once

#include "app/App.h"

#include <QString>

// A small library for the item-list search, written into `folder` and opened
// into the application's text, custom-data and notes databases (unencrypted).
// Note titles are the translations installed when it is built.
//
//   charts     1 "ABC DEF", 2 "ABC-DEF", 3 "Zones Chart" (description "Shows the quartz zones")
//   protocols  10 "Insomnia" (description "Difficulty resting", causes "Stress"; points 100, 101),
//              11 "Headache" (point 102), 12 "Plain Protocol" (no points)
//   points     100 "Shen Men" (description "Calms the mind", tcm "Heart fire",
//                  aka "Divine Gate", emotions "Grief"),
//              101 "Cortex" ("Regulates sleep"), 102 "Temple" (tcm "Gallbladder" only),
//              103 "O'Brien Point", 104 "Fuß Punkt", 105 "Cœur" ("Über alles"),
//              12 "Library Twelve"
//   maps       1 "Front Map"
//   custom     points 12 "My Twelve" ("custom onyx"), 20 "Private Spot" ("onyx spot");
//              protocols 12 "My Mix" (custom point 20, library point 12),
//              13 "Other Mix" (library point 12 only)
//   notes      notes.db: map 1 "amethyst here"; protocol 11 under the German
//              title "Notiz granite"; point 12 "library note jasper";
//              custom.db: custom point 20 "remember garnet"
namespace SearchLibrary {

// False (with a test failure) when a database could not be written.
bool build(const QString &folder, App &application);

} // namespace SearchLibrary
