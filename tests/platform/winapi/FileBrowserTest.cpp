/*
 * Checks winapi::FileBrowser against a temporary folder that the fixture fills, before each test,
 * with matching and non-matching files, hidden entries and sub-folders. Each test builds a browser
 * from an action, an extension filter and a start folder, then reads Folder(), flattens Entries()
 * through Names(), or calls Open() and Choose(). Together they pin down listing order, walking
 * between folders, the fall-back to HOME, and, through the kChoices table, how a typed name turns
 * into a verdict, a path and sometimes a new current folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/winapi/FileBrowser.h"

namespace {

using winapi::FileBrowser;
using Verdict = FileBrowser::Verdict;
// Short local names for the two actions keep the rows of kChoices on one line.
constexpr FileBrowser::Action kFileOpen = FileBrowser::kOpen;
constexpr FileBrowser::Action kFileSave = FileBrowser::kSave;

// Writing one byte creates the file; the temporary stream is flushed and closed at the end of the
// statement.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// A folder with presets, another file, hidden entries and two sub-folders.
class FileBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "A.FXP" and "b.fxp" test case in both the filter and the sort, "c.txt" fails the filter, and
    // ".hidden.fxp" matches it but is hidden.
    for (const char* file : {"b.fxp", "A.FXP", "c.txt", ".hidden.fxp"}) Touch(folder + "/" + file);
    for (const char* sub : {"sub", "Zed", ".git"}) mkdir((folder + "/" + sub).c_str(), 0700);
  }

  // A trailing "/" marks folders, so one vector of strings checks both the name and the kind of
  // each entry, the parent showing as "../".
  static std::vector<std::string> Names(const FileBrowser& browser) {
    std::vector<std::string> names;
    for (const FileBrowser::Entry& entry : browser.Entries()) {
      names.push_back(entry.folder ? entry.name + "/" : entry.name);
    }
    return names;
  }

  // temp must stay declared before folder: members start in declaration order, and folder is read
  // from temp.
  TempFolder temp;
  const std::string folder = temp.Path();
};

TEST_F(FileBrowserTest, ListsFoldersThenFilesPassingTheFilter) {
  const FileBrowser browser(kFileOpen, "fxp", folder);
  EXPECT_EQ(browser.Folder(), folder);
  // Parent first, then folders, then files, each group sorted without regard to case; c.txt is
  // filtered out and neither dot-entry appears.
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"../", "sub/", "Zed/", "A.FXP", "b.fxp"}));

  // An empty filter lets every visible file through, so c.txt joins the list.
  const FileBrowser everything(kFileOpen, "", folder);
  EXPECT_EQ(Names(everything),
            (std::vector<std::string>{"../", "sub/", "Zed/", "A.FXP", "b.fxp", "c.txt"}));
}

TEST_F(FileBrowserTest, WalksIntoFoldersAndBackUp) {
  FileBrowser browser(kFileOpen, "fxp", folder);
  ASSERT_TRUE(browser.Open("sub"));
  EXPECT_EQ(browser.Folder(), folder + "/sub");
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"../"}));
  ASSERT_TRUE(browser.Open(".."));
  EXPECT_EQ(browser.Folder(), folder);
  // A failed Open, on a file or on a missing name, leaves the current folder as it was.
  EXPECT_FALSE(browser.Open("b.fxp")) << "not a folder";
  EXPECT_FALSE(browser.Open("missing"));
  EXPECT_EQ(browser.Folder(), folder);
  ASSERT_TRUE(browser.Open("/"));
  // The root may list nothing; if it lists anything, its first entry must not be the parent.
  EXPECT_TRUE(Names(browser).empty() || Names(browser)[0] != "../") << "the root has no way up";
}

TEST_F(FileBrowserTest, StartsAtHomeWithoutAUsableFolder) {
  const ScopedEnv home("HOME", (folder + "/Zed").c_str());
  // An empty start folder and one that does not exist both fall back to HOME.
  EXPECT_EQ(FileBrowser(kFileSave, "fxp", "").Folder(), folder + "/Zed");
  EXPECT_EQ(FileBrowser(kFileSave, "fxp", folder + "/missing").Folder(), folder + "/Zed");
}

struct ChooseCase {
  FileBrowser::Action action;
  const char* typed;  // "$" stands for the folder
  Verdict verdict;
  const char* path;  // expected, "$" for the folder; "" when none
};

// Replaces only the first "$"; with folder "/t", "$/sub/abs" becomes "/t/sub/abs", and text
// without "$" comes back unchanged.
std::string Expand(const std::string& text, const std::string& folder) {
  const size_t at = text.find('$');
  return at == std::string::npos ? text : text.substr(0, at) + folder + text.substr(at + 1);
}

// action     typed             verdict                   path
const ChooseCase kChoices[] = {
    {kFileSave, "new", Verdict::kAccept, "$/new.fxp"},
    {kFileSave, "new.fxp", Verdict::kAccept, "$/new.fxp"},
    {kFileSave, "new.FXP", Verdict::kAccept, "$/new.FXP"},
    {kFileSave, "Solo.take", Verdict::kAccept, "$/Solo.take.fxp"},
    {kFileSave, "sub/deep", Verdict::kAccept, "$/sub/deep.fxp"},
    {kFileSave, "$/sub/abs", Verdict::kAccept, "$/sub/abs.fxp"},
    {kFileSave, "b", Verdict::kAskOverwrite, "$/b.fxp"},
    {kFileSave, "a.fxp", Verdict::kAccept, "$/a.fxp"},
    {kFileSave, "A.FXP", Verdict::kAskOverwrite, "$/A.FXP"},
    {kFileSave, "sub", Verdict::kEnteredFolder, "$/sub"},
    {kFileSave, "nowhere/x", Verdict::kNotFound, "$/nowhere/x.fxp"},
    {kFileSave, "", Verdict::kNoName, ""},
    {kFileSave, "   ", Verdict::kNoName, ""},
    {kFileOpen, "b.fxp", Verdict::kAccept, "$/b.fxp"},
    {kFileOpen, "b", Verdict::kAccept, "$/b.fxp"},
    {kFileOpen, "c.txt", Verdict::kAccept, "$/c.txt"},
    {kFileOpen, "missing.fxp", Verdict::kNotFound, "$/missing.fxp"},
    {kFileOpen, "Zed", Verdict::kEnteredFolder, "$/Zed"},
    {kFileOpen, "", Verdict::kNoName, ""},
};

// On save, ".fxp" is added unless the name already ends in it in any case ("Solo.take" becomes
// "Solo.take.fxp"), an existing file asks to overwrite, and "a.fxp" is accepted beside "A.FXP". On
// open, "c.txt" is accepted though the list hides it.
TEST_F(FileBrowserTest, OkDecidesByWhatTheNameNames) {
  for (const ChooseCase& c : kChoices) {
    // A fresh browser per row keeps one row's kEnteredFolder from moving the folder that later
    // rows start in.
    FileBrowser browser(c.action, "fxp", folder);
    const FileBrowser::Decision decision = browser.Choose(Expand(c.typed, folder));
    const std::string what = std::string(c.action == kFileSave ? "save " : "open ") + c.typed;
    EXPECT_EQ(decision.verdict, c.verdict) << what;
    // kNoName rows carry no path, so only the verdict is checked.
    if (*c.path) {
      EXPECT_EQ(decision.path, Expand(c.path, folder)) << what;
    }
    const bool entered = c.verdict == Verdict::kEnteredFolder;
    // Only kEnteredFolder moves the browser, and then to exactly the returned path; every other
    // verdict leaves it in the start folder.
    EXPECT_EQ(browser.Folder(), entered ? decision.path : folder) << what;
  }
}

}  // namespace
