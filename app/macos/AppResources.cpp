#include "app/macos/AppResources.h"

#include "app/ResourceIds.h"
#include "plugin/PlugIdentity.h"

namespace {

// Controls in points from the dialog's top left, y downwards.
constexpr int kDialogFlags = kSwellFlipped | kSwellNoSizeToFit;

constexpr const char* kGroup = "__SWELL_GROUP";
constexpr const char* kLabel = "__SWELL_LABEL";
constexpr const char* kCombo = "__SWELL_COMBO";
constexpr const char* kCheckBox = "__SWELL_CHECKBOX";
constexpr const char* kButton = "__SWELL_BUTTON";
// A label's flag: left-aligned text. A push button's: the default button.
constexpr int kLeft = -1;
constexpr int kDefault = 1;
// A list without an edit field; the layer makes such a combo box its own
// height, whatever the record says.
constexpr unsigned kList = CBS_DROPDOWNLIST;

// In creation order. The same controls as the Linux dialog's, in another
// order and places, with shorter captions.
// clang-format off
const SwellControl kPreferencesControls[] = {
  // kind    flag      caption                id                       left  top  width  height style
  {kGroup,   0,        "Audio Settings",      IDC_STATIC,              5,    10,  300,   230,   0},
  {kLabel,   kLeft,    "Driver Type",         IDC_STATIC,              20,   32,  60,    20,    0},
  {kCombo,   0,        "",                    IDC_DRIVER_TYPE,         20,   50,  150,   100,   kList},
  {kLabel,   kLeft,    "Input Device",        IDC_STATIC,              20,   75,  80,    20,    0},
  {kCombo,   0,        "",                    IDC_INPUT_DEVICE,        20,   90,  150,   100,   kList},
  {kLabel,   kLeft,    "Output Device",       IDC_STATIC,              20,   115, 80,    20,    0},
  {kCombo,   0,        "",                    IDC_OUTPUT_DEVICE,       20,   130, 150,   100,   kList},
  {kLabel,   kLeft,    "In 1 (L)",            IDC_STATIC,              20,   155, 90,    20,    0},
  {kCombo,   0,        "",                    IDC_INPUT_CHANNEL_1,     20,   170, 46,    100,   kList},
  {kLabel,   kLeft,    "In 2 (R)",            IDC_STATIC,              75,   155, 90,    20,    0},
  {kCombo,   0,        "",                    IDC_INPUT_CHANNEL_2,     75,   170, 46,    100,   kList},
  // Beside the output device list, not the input's: the dialog's layout is
  // given and the table keeps it exactly.
  {kCheckBox, 0,       "Mono",                IDC_MONO_INPUT,          125,  128, 56,    100,   0},
  {kLabel,   kLeft,    "Out 1 (L)",           IDC_STATIC,              20,   195, 60,    20,    0},
  {kCombo,   0,        "",                    IDC_OUTPUT_CHANNEL_1,    20,   210, 46,    100,   kList},
  {kLabel,   kLeft,    "Out 2 (R)",           IDC_STATIC,              75,   195, 60,    20,    0},
  {kCombo,   0,        "",                    IDC_OUTPUT_CHANNEL_2,    75,   210, 46,    100,   kList},
  {kLabel,   kLeft,    "IO Vector Size",      IDC_STATIC,              200,  32,  80,    20,    0},
  {kCombo,   0,        "",                    IDC_IO_VECTOR_SIZE,      200,  50,  90,    100,   kList},
  {kLabel,   kLeft,    "Signal Vector Size",  IDC_STATIC,              200,  75,  100,   20,    0},
  {kCombo,   0,        "",                    IDC_SIGNAL_VECTOR_SIZE,  200,  90,  90,    100,   kList},
  {kLabel,   kLeft,    "Sampling Rate",       IDC_STATIC,              200,  115, 80,    20,    0},
  {kCombo,   0,        "",                    IDC_SAMPLING_RATE,       200,  130, 90,    100,   kList},
  {kButton,  0,        "Audio Midi Setup...", IDC_DRIVER_SETUP,        180,  170, 110,   40,    0},
  {kGroup,   0,        "MIDI Settings",       IDC_STATIC,              5,    255, 300,   120,   0},
  {kLabel,   kLeft,    "Input Device",        IDC_STATIC,              20,   275, 100,   20,    0},
  {kCombo,   0,        "",                    IDC_MIDI_INPUT_DEVICE,   20,   293, 150,   100,   kList},
  {kLabel,   kLeft,    "Output Device",       IDC_STATIC,              20,   320, 100,   20,    0},
  {kCombo,   0,        "",                    IDC_MIDI_OUTPUT_DEVICE,  20,   338, 150,   100,   kList},
  {kLabel,   kLeft,    "Input Channel",       IDC_STATIC,              200,  275, 100,   20,    0},
  {kCombo,   0,        "",                    IDC_MIDI_INPUT_CHANNEL,  200,  293, 90,    100,   kList},
  {kLabel,   kLeft,    "Output Channel",      IDC_STATIC,              200,  320, 100,   20,    0},
  {kCombo,   0,        "",                    IDC_MIDI_OUTPUT_CHANNEL, 200,  338, 90,    100,   kList},
  {kButton,  kDefault, "OK",                  IDOK,                    192,  383, 50,    20,    0},
  {kButton,  0,        "Apply",               IDC_APPLY,               132,  383, 50,    20,    0},
  {kButton,  0,        "Cancel",              IDCANCEL,                252,  383, 50,    20,    0},
};
// clang-format on
constexpr int kPreferencesControlCount =
    sizeof kPreferencesControls / sizeof kPreferencesControls[0];

// A submenu opens at its prefix and closes at the closer; items have no
// state.
// clang-format off
const SwellMenuEntry kMainMenu[] = {
  // text              command
  {"/.BO^O:&File",     0,               0},
  {"Preferences...",   IDM_PREFERENCES, 0},
  {"&Quit",            IDM_QUIT,        0},
  {"EN%%%^:",          0,               0},
  {"/.BO^O:&Help",     0,               0},
  {"&About",           IDM_ABOUT,       0},
  {"EN%%%^:",          0,               0},
};
// clang-format on
constexpr int kMainMenuCount = sizeof kMainMenu / sizeof kMainMenu[0];

SwellDialogResource gMainDialog{IDD_MAIN, ProductName, kDialogFlags, &BuildMainDialog,
                                728,      609,         nullptr};
SwellDialogResource gPreferencesDialog{
    IDD_PREFERENCES, "Preferences", kDialogFlags, &BuildPreferencesDialog, 320, 420, nullptr};
SwellMenuResource gMainMenu{IDR_MAIN_MENU, &BuildMainMenu, nullptr};

// One scale, no offset; controls take the width their record gives unless
// the dialog asks them to fit their text.
void MakeControls(HWND view, int windowFlags, const SwellControl* controls, int count) {
  SWELL_MakeSetCurParms(1.0f, 1.0f, 0.0f, 0.0f, view, false, !(windowFlags & kSwellNoSizeToFit));
  SWELL_GenerateDialogFromList(controls, count);
}

}  // namespace

void RegisterAppResources() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gMainDialog.next = SWELL_DialogResources;
  gPreferencesDialog.next = &gMainDialog;
  SWELL_DialogResources = &gPreferencesDialog;
  gMainMenu.next = SWELL_MenuResources;
  SWELL_MenuResources = &gMainMenu;
}

void BuildMainDialog(HWND view, int windowFlags) { MakeControls(view, windowFlags, nullptr, 0); }

void BuildPreferencesDialog(HWND view, int windowFlags) {
  MakeControls(view, windowFlags, kPreferencesControls, kPreferencesControlCount);
}

int BuildMainMenu(HMENU menu) {
  return SWELL_GenerateMenuFromList(menu, kMainMenu, kMainMenuCount);
}
