// Which X protocol errors the window lets pass. Xlib's own handler prints any error and ends the
// program; SDL keeps whatever handler is in place when it opens the display and puts it back
// before it closes its connections, so one installed first is the one in force to the end.
#pragma once

namespace pc::sdl {

// True for an error that says nothing about the program: a message sent to a window that has
// gone by the time the server reads it. SDL wakes its own wait for events by a message to the
// window from a second connection; when the window closes at that moment, the server destroys the
// window first and reports the message as BadWindow, fatally at SDL_Quit.
bool harmlessXError(int errorCode, int requestCode);

// Installs (once for the process) the handler that lets harmless errors pass and hands every
// other one to the handler it replaces. Call before SDL opens the display. Without X11, nothing.
void tolerateHarmlessXErrors();

}  // namespace pc::sdl
