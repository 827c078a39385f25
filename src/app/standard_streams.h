#pragma once
// A program started with standard input, output or error closed would hand those numbers to
// the next files it opens, and then write answers or log lines into its lock or save files.
// Holding the closed ones on devices that refuse writes keeps every such write failing.

namespace app {

void HoldClosedStandardStreams();

}  // namespace app
