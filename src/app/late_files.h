#pragma once
// Files of the data folder that come after the start: in the browser, the page's late package,
// which it fetches once the first frame is on screen and then announces by calling
// meowsum_late_files_arrived(); on the desktop every file is there from the start.

namespace app {

// Before the scene loads: while the page's late files are on their way, a picture or sound not
// there yet is awaited instead of missing (engine/io/resources.h).
void AwaitPageLateFiles();

}  // namespace app
