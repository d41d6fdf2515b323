#pragma once
// The program's start without a usable display. When Qt finds no platform
// that starts (no DISPLAY, a display that does not answer, an unknown
// QT_QPA_PLATFORM), it ends the program with an abort and lines in English;
// instead the program says in one French line that there is no display and
// how to start it on a virtual one, and exits with status 1.

namespace normaprofil {

// Call right before the application object is built, with the name the
// program was started by (argv[0]), which the line gives as the command to
// run: until `endDisplayCheck`, Qt's messages are held back, and a platform
// that fails to start ends the program with the French line and status 1.
void beginDisplayCheck(const char* programName);
// Call once the application object stands: the held messages go to Qt's
// usual output, which takes over again.
void endDisplayCheck();

}  // namespace normaprofil
