// "DriveTest": a small yard to feel the driving in: a tractor, a trolley to hook (H or the HOOK
// button, shown while the hitch is within reach of its drawbar), fences, hay bales, a pond and a
// cow, with the on-screen controls and the follow camera.
#pragma once

namespace hy {
class Runtime;
}

namespace content {

void buildDriveTest(hy::Runtime& runtime);

}  // namespace content
