#pragma once

// The numbers of the program's resources and of the controls and commands
// in them. IDOK (1) and IDCANCEL (2) come from the Win32-style layer.

// Dialogs, menu and icon.
constexpr int IDD_MAIN = 40001;
constexpr int IDD_PREFERENCES = 40002;
constexpr int IDI_APP = 40003;
constexpr int IDR_MAIN_MENU = 40004;

// Menu commands.
constexpr int IDM_ABOUT = 40005;
constexpr int IDM_PREFERENCES = 40006;
constexpr int IDM_QUIT = 40007;

// The Preferences dialog's controls. The output channel pair runs the other
// way round: 40017 is the first (left) output, 40016 the second.
constexpr int IDC_DRIVER_TYPE = 40008;
constexpr int IDC_INPUT_DEVICE = 40009;
constexpr int IDC_OUTPUT_DEVICE = 40010;
constexpr int IDC_IO_VECTOR_SIZE = 40011;
constexpr int IDC_SIGNAL_VECTOR_SIZE = 40012;
constexpr int IDC_SAMPLING_RATE = 40013;
constexpr int IDC_INPUT_CHANNEL_1 = 40014;
constexpr int IDC_INPUT_CHANNEL_2 = 40015;
constexpr int IDC_OUTPUT_CHANNEL_2 = 40016;
constexpr int IDC_OUTPUT_CHANNEL_1 = 40017;
constexpr int IDC_MIDI_INPUT_DEVICE = 40018;
constexpr int IDC_MIDI_OUTPUT_DEVICE = 40019;
constexpr int IDC_MIDI_INPUT_CHANNEL = 40020;
constexpr int IDC_MIDI_OUTPUT_CHANNEL = 40021;
constexpr int IDC_DRIVER_SETUP = 40022;
constexpr int IDC_MONO_INPUT = 40023;
constexpr int IDC_APPLY = 40024;
