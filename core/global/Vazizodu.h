// The global module: the application's folders, the state of the open
// learning situation, field tables, conversions and formatting.
// (Being filled in; the folder properties below are the contract other
// modules build on.)
#pragma once

#include "global/FolderItem.h"

namespace Vazizodu {

// The working folder "Arbeitsdateien" of the open learning situation.
// Never null: either a folder item or the program ends.
FolderItem WorkingDirectory();

}  // namespace Vazizodu
