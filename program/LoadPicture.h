// Reading picture files into the picture store. A picture file is the byte FDh, a 16-bit
// segment and offset (ignored), the 16-bit length n of the body, then the n-byte body: one image
// block, read into the start of its slot.
#pragma once

#include <string_view>

#include "program/Program.h"

namespace petalys {

// Reads the file (its name matched without regard to case, as DOS does) into `target`.
// Failures are run-time errors: 53 file missing, 76 folder missing, 75 a folder in place of the
// file, 70 permission denied, 62 shorter than its header announces, 7 a body longer than its
// slot (nothing is written then), 57 another read failure.
void LoadPicture(Program& p, std::string_view fileName, std::span<std::uint16_t> target);

// The loading rule: when group `flag` is not loaded, reads each of its files in order, then
// sets the flag. LoadPictureGroup reads them without setting it.
void EnsurePicturesLoaded(Program& p, int flag);
void LoadPictureGroup(Program& p, int flag);

// Puts a slot's picture at (x, y).
void PutPicture(Program& p, Slot slot, int x, int y, pc::PutMode mode = pc::PutMode::Stored);

// Whole-screen save and restore through a 9000-word buffer.
void SaveScreen(Program& p, Buffer buffer);
void RestoreScreen(Program& p, Buffer buffer);

}  // namespace petalys
