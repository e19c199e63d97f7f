#pragma once

#include <QString>

// Finds the resources folder that ships with the program and keeps it; asks
// again when the folder kept has disappeared.
namespace Foldrix {

QString Resources();

} // namespace Foldrix
