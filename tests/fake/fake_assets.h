// The program's asset handles bound to the recording fake.
#pragma once

namespace fake {

// Binds every handle of the asset catalogue to the fake's handle for its
// file's base name, as a load through the fake would (a font by its
// picture's name). Call it after Install.
void BindAssets();

}  // namespace fake
