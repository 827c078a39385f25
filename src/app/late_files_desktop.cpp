#include "app/late_files.h"

namespace app {

void AwaitPageLateFiles() {}  // the data folder is whole from the start

}  // namespace app
