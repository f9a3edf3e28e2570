#pragma once

class IPlugBase;

// A plug-in's parameters as the AAX and RTAS wrappers hand them to their
// hosts: by index, in normalised values, each call under the plug-in mutex
// (the host's UI thread reads and sets them while its audio thread
// renders). The indexes must pass Has.
class LockedParameters {
 public:
  explicit LockedParameters(IPlugBase* pPlug) : mPlug(pPlug) {}

  // False for any index when there is no plug-in.
  bool Has(int idx) const;
  int Count() const;

  // Into a host's buffer of size bytes, cut to fit (CopyHostText); false
  // for no buffer.
  bool CopyName(int idx, char* pDest, int size) const;
  // The text a host shows for a normalised value (HostParameterText).
  bool CopyValueText(int idx, double normalized, char* pDest, int size) const;

  double Normalized(int idx) const;
  // A host's change (SetParameterFromHost); false, with nothing applied,
  // for a value outside 0 to 1.
  bool SetFromHost(int idx, double normalized) const;

 private:
  IPlugBase* mPlug;
};
