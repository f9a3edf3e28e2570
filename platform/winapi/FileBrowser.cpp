/*
 * Reads folders with std::filesystem and decides what a name typed into an open or save dialog
 * means. The constructor turns the extension words into mExtensions and opens a start folder; Open
 * resolves a name against mFolder and, only when that folder can be iterated, makes it current and
 * has Refresh rebuild mEntries. Choose resolves a name the same way and returns a Verdict with a
 * path, entering the folder itself when the name is one. Every filesystem query takes an
 * error_code, so a failure reads as false instead of throwing.
 */
#include "platform/winapi/FileBrowser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace winapi {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool LessIgnoringCase(const FileBrowser::Entry& a, const FileBrowser::Entry& b) {
  const std::string la = Lower(a.name);
  const std::string lb = Lower(b.name);
  // Names equal but for case fall back to the exact bytes, keeping the order total: "Readme" sorts
  // before "readme".
  return la != lb ? la < lb : a.name < b.name;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

FileBrowser::FileBrowser(Action action, const std::string& extensions,
                         const std::string& startFolder)
    : mAction(action) {
  std::istringstream words(extensions);
  for (std::string word; words >> word;) {
    // A leading dot is dropped, so ".fxp" and "fxp" both give "fxp"; a lone "." leaves nothing and
    // is skipped.
    if (!word.empty() && word[0] == '.') word.erase(0, 1);
    if (!word.empty()) mExtensions.push_back(word);
  }
  if (startFolder.empty() || !Open(startFolder)) {
    if (!Open(HomeFolder())) Open("/");
  }
}

std::string FileBrowser::HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

std::string FileBrowser::Resolve(const std::string& name) const {
  fs::path path(name);
  // Only "~" and names starting "~/" are expanded; "~user" is taken relative to the current folder
  // like any other name.
  if (name.size() >= 2 && name[0] == '~' && name[1] == '/') {
    path = fs::path(HomeFolder()) / name.substr(2);
  } else if (name == "~") {
    path = HomeFolder();
  } else if (path.is_relative()) {
    path = fs::path(mFolder) / path;
  }
  // lexically_normal folds "." and ".." without touching the disk: "/home/a/../b/" becomes
  // "/home/b/", and the loop below then drops the trailing slash.
  std::string resolved = path.lexically_normal().string();
  // "a/b/" and "a/b" name the same folder; the root keeps its slash.
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

bool FileBrowser::Open(const std::string& folder) {
  const std::string resolved = Resolve(folder);
  std::error_code error;
  // Opening an iterator is the test: a missing path, a file or an unreadable folder sets error,
  // and mFolder stays unchanged.
  fs::directory_iterator probe(resolved, error);
  if (error) return false;
  mFolder = resolved;
  Refresh();
  return true;
}

bool FileBrowser::HasFilterExtension(const std::string& name) const {
  const std::string lower = Lower(name);
  for (const std::string& extension : mExtensions) {
    const std::string suffix = "." + Lower(extension);
    // The name must be longer than the suffix, so ".fxp" alone has no extension, while "Bank.FXP"
    // matches after lowering.
    if (lower.size() > suffix.size() &&
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

bool FileBrowser::PassesFilter(const std::string& name) const {
  return mExtensions.empty() || HasFilterExtension(name);
}

std::string FileBrowser::WithDefaultExtension(const std::string& path) const {
  if (mExtensions.empty() || HasFilterExtension(path)) return path;
  return path + "." + mExtensions.front();
}

void FileBrowser::Refresh() {
  std::vector<Entry> folders;
  std::vector<Entry> files;
  std::error_code error;
  for (fs::directory_iterator it(mFolder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    const std::string full = it->path().string();
    // is_directory follows symbolic links, so a link to a folder is listed as a folder; folders
    // are never filtered by extension.
    if (IsFolder(full)) {
      folders.push_back({name, true});
    } else if (IsFile(full) && PassesFilter(name)) {
      files.push_back({name, false});
    }
  }
  std::sort(folders.begin(), folders.end(), LessIgnoringCase);
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  mEntries.clear();
  if (mFolder != "/") mEntries.push_back({"..", true});
  mEntries.insert(mEntries.end(), folders.begin(), folders.end());
  mEntries.insert(mEntries.end(), files.begin(), files.end());
}

bool FileBrowser::NamesFolder(const std::string& name) const {
  return !name.empty() && !IsBlank(name) && IsFolder(Resolve(name));
}

FileBrowser::Decision FileBrowser::Choose(const std::string& name) {
  if (name.empty() || IsBlank(name)) return {Verdict::kNoName, ""};
  const std::string path = Resolve(name);
  if (IsFolder(path)) {
    if (!Open(path)) return {Verdict::kNotFound, path};
    return {Verdict::kEnteredFolder, path};
  }
  if (mAction == kOpen) {
    if (IsFile(path)) return {Verdict::kAccept, path};
    const std::string withExtension = WithDefaultExtension(path);
    if (IsFile(withExtension)) return {Verdict::kAccept, withExtension};
    return {Verdict::kNotFound, path};
  }
  // Saving checks everything below on the name with the default extension added: with filter "fxp
  // fxb", "song" becomes "song.fxp".
  const std::string target = WithDefaultExtension(path);
  if (IsFolder(target)) return {Verdict::kNoName, target};
  if (Exists(target)) return {Verdict::kAskOverwrite, target};
  if (!IsFolder(fs::path(target).parent_path().string())) return {Verdict::kNotFound, target};
  return {Verdict::kAccept, target};
}

}  // namespace winapi
