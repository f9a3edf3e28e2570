#pragma once

#include <string>
#include <vector>

namespace winapi {

// What the open and save dialog shows and decides, apart from any window:
// the folder being looked at, its sub-folders and the files that pass the
// extension filter, and what OK with a typed name means.
class FileBrowser {
 public:
  enum Action { kOpen, kSave };

  struct Entry {
    std::string name;
    bool folder = false;
  };

  enum class Verdict {
    kAccept,         // path is the answer
    kAskOverwrite,   // saving over the existing file path needs a yes
    kEnteredFolder,  // the name was a folder, which is now shown
    kNotFound,       // opening: no such file; saving: no such folder
    kNoName,         // nothing usable was typed
  };
  struct Decision {
    Verdict verdict = Verdict::kNoName;
    std::string path;
  };

  // extensions: space-separated, without dots ("fxp"); empty lets every file
  // through. The browser starts in startFolder, or in the home folder when
  // that is empty or not a folder.
  FileBrowser(Action action, const std::string& extensions, const std::string& startFolder);

  Action Purpose() const { return mAction; }
  const std::string& Folder() const { return mFolder; }
  // "..", unless the folder is the root, then folders, then files, each
  // group sorted without regard to case. Hidden entries (".name") are left out.
  const std::vector<Entry>& Entries() const { return mEntries; }

  // Shows folder (relative names are taken from the current folder); false,
  // changing nothing, when it is not a readable folder.
  bool Open(const std::string& folder);
  // Whether name, taken as Choose takes it, is a folder.
  bool NamesFolder(const std::string& name) const;
  // What OK does with name, typed or picked: a folder is entered; saving
  // adds the first extension of the filter unless the name already ends in
  // one of them, and asks before overwriting; opening needs an existing file
  // (tried as typed, then with the extension added).
  Decision Choose(const std::string& name);

  // $HOME, or "/" without one.
  static std::string HomeFolder();

 private:
  std::string Resolve(const std::string& name) const;
  bool HasFilterExtension(const std::string& name) const;
  bool PassesFilter(const std::string& name) const;
  std::string WithDefaultExtension(const std::string& path) const;
  void Refresh();

  Action mAction;
  std::vector<std::string> mExtensions;
  std::string mFolder;
  std::vector<Entry> mEntries;
};

}  // namespace winapi
