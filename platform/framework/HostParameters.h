#pragma once

#include <string>

class IPlugBase;

// Parameter values as hosts give and show them, for the format wrappers.

// A normalised value from the host, with the plug-in mutex held: applied,
// passed to OnParamChange and shown on the editor's controls, unless the
// parameter already holds it (hosts resend unchanged values, and some
// changes restart a stage). The index must be the plug-in's.
void SetParameterFromHost(IPlugBase* pPlug, int idx, double normalized);

// The text a host shows for a normalised value: the display text, then a
// blank and the label when the parameter has one ("0.0 dB").
std::string HostParameterText(IPlugBase* pPlug, int idx, double normalized);

// Copies text into a host's buffer of size bytes, cut to fit and always
// ended by a 0; false for no buffer.
bool CopyHostText(const std::string& text, char* pDest, int size);
