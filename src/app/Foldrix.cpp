#include "Foldrix.h"

#include "platform/Folders.h"

namespace Foldrix {

QString Resources()
{
    // Folders looks the folder up afresh on each call, so a folder that has
    // disappeared is never handed out again.
    return Folders::resources();
}

} // namespace Foldrix
