#pragma once

#include <rtaudio/RtAudio.h>

#include "platform/winapi/Windows.h"

// The Preferences dialog (IDD_PREFERENCES), run modally by the main window:
// it edits CurrentSettings in place as the user picks. Driver, MIDI ports,
// MIDI channels and mono input act at once; devices, channels, rate and
// buffer sizes when the user presses Apply, or OK after a change. Cancel
// brings back the settings and the running stream of the moment the dialog
// opened. MIDI through a JACK server that has gone comes back on the server
// that runs when the dialog opens (MidiServerReturn.h). The caller writes
// the settings file when the dialog ends with IDOK.

// The buffer sizes offered, in frames; a combo box's position is the
// table's index, and the texts are what the settings store.
inline constexpr const char* IOVectorSizeChoices[] = {"32",   "64",   "128",  "256", "512",
                                                      "1024", "2048", "4096", "8192"};
inline constexpr const char* SignalVectorSizeChoices[] = {"16",  "32",  "64",  "128",
                                                          "256", "512", "1024"};

// 1 for WM_INITDIALOG and every WM_COMMAND, 0 for what it leaves to the
// dialog manager, which turns the close box and Escape into IDCANCEL and
// Enter into IDOK.
INT_PTR CALLBACK PreferencesDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Every control from CurrentSettings: the driver list, then the audio
// controls, then the MIDI controls.
void FillPreferencesDialog(HWND window);
// The device controls, the mono check box and the two buffer sizes.
void FillAudioSettingsControls(HWND window);
// Enabling by driver, the device lists of the driver, and the channel and
// rate lists of the devices shown.
void FillDeviceControls(HWND window);
void FillInputChannelLists(HWND window, const RtAudio::DeviceInfo& inputDevice);
void FillOutputChannelLists(HWND window, const RtAudio::DeviceInfo& outputDevice);
// The rates both devices offer, in the input device's order.
void FillSampleRateList(HWND window, const RtAudio::DeviceInfo& inputDevice,
                        const RtAudio::DeviceInfo& outputDevice);
// False, leaving the MIDI lists empty, when a MIDI object is missing.
bool FillMidiSettingsControls(HWND window);
