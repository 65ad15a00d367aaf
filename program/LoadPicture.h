// Reading picture files into the picture store. A picture file is the byte FDh, a 16-bit
// segment and offset (ignored), the 16-bit length n of the body, then the n-byte body: one image
// block, read into the start of its slot.
#pragma once

#include <string_view>

#include "program/Program.h"

namespace petalys {

// Reads the file into `target` and records how many bytes it holds there. The name is matched
// without regard to case, as DOS does: the exact name first, else the first match in sorted
// order. Failures are run-time errors, with nothing written: 53 file missing, 76 folder
// missing, 70 permission denied (the file's or the folder's), 75 a folder, a FIFO or a device
// in place of the file (never opened for a blocking read), 54 no FDh marker (not a picture
// file), 62 shorter than its header announces, 7 a body longer than its slot, 57 another read
// failure.
void LoadPicture(Program& p, std::string_view fileName, PictureTarget target);

// The loading rule: when group `flag` is not loaded, reads each of its files in order, then
// sets the flag. LoadPictureGroup reads them without setting it.
void EnsurePicturesLoaded(Program& p, int flag);
void LoadPictureGroup(Program& p, int flag);

// Puts the picture held in a slot (or buffer) at (x, y). Error 5 when it does not fit on the
// screen there or needs more bytes than were read into the slot; the groups read into that slot
// are then marked not loaded, so that their files are read again next time.
void PutPicture(Program& p, PictureTarget where, int x, int y, pc::PutMode mode = pc::PutMode::Stored);
inline void PutPicture(Program& p, Slot slot, int x, int y, pc::PutMode mode = pc::PutMode::Stored) {
  PutPicture(p, inSlot(slot), x, y, mode);
}
// Saves the rectangle into a slot as its picture (the composed drawing).
void SavePicture(Program& p, Slot slot, int x1, int y1, int x2, int y2);

// Whole-screen save and restore through a 9000-word buffer.
void SaveScreen(Program& p, Buffer buffer);
void RestoreScreen(Program& p, Buffer buffer);

}  // namespace petalys
