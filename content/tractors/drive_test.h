// "DriveTest": a small yard to feel the driving in: a tractor, a trolley to hook (H, close to its
// drawbar), fences, hay bales, a pond and a cow, with the follow camera.
#pragma once

namespace hy {
class Runtime;
}

namespace content {

void buildDriveTest(hy::Runtime& runtime);

}  // namespace content
