// Export, Export All and their failures, in the real frame.
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include "ExplorerFixture.h"
#include "extraction/IconExport_win.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/png/IconPixels.h"
#include "icon_engine/png/PngFile.h"
#include "tests/support/PngPixels.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "resources/resource.h"
#include "shell/frame/FrameExtraction.h"
#include "tests/support/WinProcess.h"

namespace explorertest {
namespace {

using namespace twtest;

// The save dialog's file-name controls; SaveAs fills both, so the name is set whichever of the two
// the dialog reads.
constexpr UINT kFileNameCombo = 0x47C;  // cmb13
constexpr UINT kFileNameEdit = 0x480;   // edt1

// Builds on ExplorerTest with helpers that answer modal dialogs from callbacks armed before the
// command that opens them.
class ExportTest : public ExplorerTest {
protected:
    // Answers the next save dialog with target; proposed gets the name it offered.
    void SaveAs(const std::string& target, std::string* proposed = nullptr, std::string* message = nullptr)
    {
        // The callback runs once the save dialog opens; it copies target and the two pointers, so
        // the strings those pointers name must outlive the command.
        frametest::WhenDialogOpens(frame_->Hwnd(), [=](HWND dialog) {
            // The name the dialog offers is read before it is overwritten, so a test can check the
            // suggested file name.
            char name[MAX_PATH] = {};
            ::GetDlgItemTextA(dialog, kFileNameCombo, name, sizeof(name));
            if (proposed)
                *proposed = name;
            ::SetDlgItemTextA(dialog, kFileNameCombo, target.c_str());
            ::SetDlgItemTextA(dialog, kFileNameEdit, target.c_str());
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
            // Posting OK only queues the click, so ReadNextMessage is armed now to catch the box
            // the export shows next, passing over the save dialog while it closes.
            if (message)
                ReadNextMessage(frame_->Hwnd(), *message, IDOK, dialog);
        });
    }
    // The extraction's icon view, which holds the listed groups that Export and Export All read.
    tw::CIconView& IconView() { return frame_->Extraction()->View(); }
};

TEST_F(ExportTest, SaveDialogWritesTheSameBytesAsTheCommandLine)
{
    // The fixture module holds one group, identifier 5, which becomes the selected icon after
    // extraction.
    const std::string library = dir_.File("fixture.dll");
    WriteBytesToFile(library, Module());
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();

    std::string proposed;
    SaveAs(dir_.File("menu.ico"), &proposed);
    SendCommand(ID_EXPORT);
    // The offered name is built as source file name, " - ", group identifier and ".ico".
    EXPECT_EQ(proposed, "fixture.dll - 5.ico");

    // The context menu's Export runs the same code.
    tw::SetContextMenuTracker([](HMENU, HWND, POINT) { return UINT{ID_EXPORT}; });
    // The replaced tracker returns ID_EXPORT at once instead of showing the menu; it is reset to
    // nullptr right afterwards so later menus track normally.
    SaveAs(dir_.File("context.ico"));
    ::SendMessageA(View(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View()), MAKELPARAM(10, 10));
    tw::SetContextMenuTracker(nullptr);

    ChildProcess cli;
    const std::string cliFile = dir_.File("cli.ico");
    // The command-line tool exports group 0 of the same module; its output is the reference both
    // files written through the frame must match byte for byte.
    ASSERT_TRUE(cli.Start("tarnwick-cli.exe", "export \"" + library + "\" --group 0 -o \"" + cliFile + "\""));
    // Waits up to 60 seconds and requires exit code 0.
    ASSERT_EQ(cli.Wait(60000), 0u);
    const Bytes expected = ReadBytesFromFile(cliFile);
    // More than six bytes rules out an empty file or one that holds only the ICO header.
    ASSERT_GT(expected.size(), 6u);
    EXPECT_EQ(ReadBytesFromFile(dir_.File("menu.ico")), expected);
    EXPECT_EQ(ReadBytesFromFile(dir_.File("context.ico")), expected);
}

TEST_F(ExportTest, ASourceThatVanishedIsReportedAndNothingIsWritten)
{
    const std::string library = dir_.File("fixture.dll");
    WriteBytesToFile(library, Module());
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    // Deleting the module after extraction leaves the view listing a group whose file is gone, so
    // Export has to read it again and fail.
    ASSERT_TRUE(::DeleteFileA(library.c_str()));

    std::string message;
    SaveAs(dir_.File("saved.ico"), nullptr, &message);
    SendCommand(ID_EXPORT);
    EXPECT_EQ(message, "The icon group could not be read from " + library + ".");
    // The target must not exist afterwards: no file is created when the source cannot be read.
    EXPECT_EQ(::GetFileAttributesA(dir_.File("saved.ico").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ExportTest, AReadOnlyTargetIsReportedAfterTheOverwriteQuestionAndKeepsItsBytes)
{
    const std::string library = dir_.File("fixture.dll");
    WriteBytesToFile(library, Module());
    const std::string target = dir_.File("kept.ico");
    const Bytes oldBytes = {'o', 'l', 'd'};
    // A read-only target that already exists: the save dialog asks whether to replace it, and only
    // then does the write fail.
    WriteBytesToFile(target, oldBytes);
    ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();

    std::string message;
    // The handlers nest: the save dialog first, then the replace question it owns, then the
    // export's message box owned by the frame.
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        ::SetDlgItemTextA(dialog, kFileNameCombo, target.c_str());
        ::SetDlgItemTextA(dialog, kFileNameEdit, target.c_str());
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        // "Replace it?": yes; then the export's own message.
        frametest::WhenDialogOpens(dialog, [&, dialog](HWND question) {
            ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
            // The save dialog is passed over because it is still closing when the export's message
            // box appears.
            ReadNextMessage(frame_->Hwnd(), message, IDOK, dialog);
        });
    });
    SendCommand(ID_EXPORT);
    EXPECT_EQ(message, "Access to " + target + " was denied.");
    // The file keeps its old bytes; the read-only attribute is cleared afterwards because Windows
    // will not delete a read-only file.
    EXPECT_EQ(ReadBytesFromFile(target), oldBytes);
    ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ExportTest, FailuresNameTheTargetAndTheReasonAndKeepTheOldFile)
{
    const std::string library = dir_.File("fixture.dll");
    const std::string icon = dir_.File("single.ico");
    WriteBytesToFile(library, Module());
    WriteBytesToFile(icon, MakeIcoFile({MakeBitmapImage(16, 16, 4)}));
    const std::string readOnly = dir_.File("read-only.ico");
    const std::string old = dir_.File("old.ico");
    const Bytes oldBytes = {'o', 'l', 'd'};
    WriteBytesToFile(readOnly, oldBytes);
    WriteBytesToFile(old, oldBytes);
    ::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    // ExportGroupTo is called directly with these sources, without any dialog, and each case
    // checks the exact message it returns.
    const tw::CGroupSource module(library);
    // The icon file vanished before it was read again for the export.
    ASSERT_TRUE(::DeleteFileA(icon.c_str()));
    // Built on a path that no longer exists; the failure shows only when ExportGroupTo reads the
    // file.
    const tw::CGroupSource iconFile(icon);
    // An image cut down to ten bytes: too short for its header.
    const std::string shortImage = dir_.File("short.ico");
    // The single image is ten bytes, each of value 7.
    WriteBytesToFile(shortImage, MakeIcoFile({Bytes(10, 7)}));
    const tw::CGroupSource shortFile(shortImage);
    const std::string huge = dir_.File("huge.ico");
    // MakeOverBudgetIcoFile gives an icon file holding more data than one exported file may hold.
    WriteBytesToFile(huge, MakeOverBudgetIcoFile());
    const tw::CGroupSource hugeFile(huge);

    // Each case pairs a source with a target and the message expected: write failures name the
    // target, read failures name the source.
    const struct {
        const tw::CGroupSource& source;
        std::string target;
        std::string message;
    } cases[] = {
        {module, readOnly, "Access to " + readOnly + " was denied."},
        {module, dir_.File("missing\\new.ico"), dir_.File("missing\\new.ico") + " contains an invalid path."},
        {iconFile, old, "The icon group could not be read from " + icon + "."},
        {shortFile, old, "The icon group could not be read from " + shortImage + "."},
        {hugeFile, old, huge + " holds more icon data than one file may."},
    };
    // Group index 0 is exported for every case.
    for (const auto& c : cases)
        EXPECT_EQ(tw::ExportGroupTo(c.source, 0, c.target), c.message);
    // After every case the existing targets still hold "old", so a failed export never truncates
    // or replaces the old file.
    EXPECT_EQ(ReadBytesFromFile(readOnly), oldBytes);
    EXPECT_EQ(ReadBytesFromFile(old), oldBytes);
    ::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ExportTest, ExportAllSavesEveryListedGroupUnderAFreeName)
{
    // Two images and three groups: identifier 1 over image 1, identifier 5 over image 2, and NAMED
    // over both.
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 4)).AddIcon(2, MakeBitmapImage(16, 16, 8));
    pe.AddGroup(1, {1}).AddGroup(5, {2}).AddGroup("NAMED", {1, 2});
    const std::string library = dir_.File("multi.dll");
    WriteBytesToFile(library, pe.Build());
    const std::string out = dir_.File("out");
    ::CreateDirectoryA(out.c_str(), nullptr);
    // A file already has group 1's export name; Export All must leave it alone and save group 1 as
    // "multi.dll - 1 (2).ico" instead.
    const std::string taken = out + "\\multi.dll - 1.ico";
    WriteBytesToFile(taken, Bytes{'m', 'i', 'n', 'e'});
    OpenFrame();
    // Export All stays grayed while the view lists nothing.
    EXPECT_TRUE(MenuState(ID_EXPORT_ALL) & MF_GRAYED) << "nothing listed yet";
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    EXPECT_FALSE(MenuState(ID_EXPORT_ALL) & MF_GRAYED);

    // ExportAllTo is called directly, without the folder picker.
    const tw::CIconView::SExportReport report = IconView().ExportAllTo(out);
    EXPECT_EQ(report.written, 3u);
    EXPECT_TRUE(report.failures.empty());
    const tw::CFileIconInfo source(library);
    const struct {
        const char* name;
        int group;
    } files[] = {{"multi.dll - 1 (2).ico", 0}, {"multi.dll - 5.ico", 1}, {"multi.dll - NAMED.ico", 2}};
    for (const auto& file : files) {
        const std::string path = out + "\\" + file.name;
        // Each file must equal the ICO built from its group read fresh from the module.
        EXPECT_EQ(ReadBytesFromFile(path), tw::BuildIcoFile(*source.CreateGroup(file.group))) << file.name;
    }
    EXPECT_EQ(ReadBytesFromFile(taken), (Bytes{'m', 'i', 'n', 'e'}));
    // The summary counts three files saved, one of them numbered because of the taken name.
    EXPECT_EQ(tw::ExportAllReport(report, out, report.failures),
              "3 icon file(s) saved in " + out + ".\n1 of them got numbered names.");

    // Through the command: the folder picker opens where the last export went.
    const std::string again = dir_.File("again");
    ::CreateDirectoryA(again.c_str(), nullptr);
    // A single export into again makes it the last export folder, so the folder picker for Export
    // All opens there and OK accepts it.
    SaveAs(again + "\\first.ico");
    SendCommand(ID_EXPORT);
    std::string message;
    // The picker's OK is queued first, then the summary box that follows it is caught.
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND browse) {
        ::PostMessageA(browse, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(browse, IDOK)));
        ReadNextMessage(frame_->Hwnd(), message, IDOK, browse);
    });
    SendCommand(ID_EXPORT_ALL);
    // The folder is compared without regard to case.
    EXPECT_EQ(::lstrcmpiA(message.c_str(), ("3 icon file(s) saved in " + again + ".").c_str()), 0) << message;
    EXPECT_EQ(ReadBytesFromFile(again + "\\multi.dll - 5.ico"), tw::BuildIcoFile(*source.CreateGroup(1)));
}

TEST_F(ExportTest, ExportsOpenInTheLastExportFolderAndExportAllAsksOnceAboutItsEarlierFiles)
{
    CPeBuilder pe;
    // Both groups share image 1, so their exported files hold identical bytes.
    pe.AddIcon(1, MakeBitmapImage(32, 32, 4)).AddGroup(1, {1}).AddGroup(2, {1});
    const std::string library = dir_.File("pair.dll");
    WriteBytesToFile(library, pe.Build());
    const std::string out = dir_.File("out");
    ::CreateDirectoryA(out.c_str(), nullptr);
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();

    // The save dialog remembers the folder across restarts, through the settings.
    SaveAs(out + "\\first.ico");
    // The first export writes first.ico into out, which makes out the last export folder.
    SendCommand(ID_EXPORT);
    // The frame is closed and destroyed before a new one opens, so the folder can only come from
    // the stored settings.
    CloseFrame();
    frame_.reset();
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    std::string opened;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        char folder[MAX_PATH] = {};
        ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof(folder), reinterpret_cast<LPARAM>(folder));
        opened = folder;
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    SendCommand(ID_EXPORT);
    EXPECT_EQ(::lstrcmpiA(opened.c_str(), out.c_str()), 0) << opened;

    // Export All into the same folder: the first run writes, each later one asks once.
    bool typedFolder = false;
    // Answers the folder picker with OK; with question null it expects the summary box straight
    // away, otherwise it answers the Replace/Keep Both/Cancel box with answer, records its text
    // and captions, and returns the summary, or "" after Cancel.
    const auto exportAll = [&](int answer, std::string* question, std::vector<std::string>* buttons) {
        std::string message;
        frametest::WhenDialogOpens(frame_->Hwnd(), [&, answer](HWND browse) {
            // The picker passes if it has a visible Edit child, the field where a folder can be
            // typed.
            HWND field = ::FindWindowExA(browse, nullptr, "Edit", nullptr);
            typedFolder = field && ::IsWindowVisible(field);
            ::PostMessageA(browse, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(browse, IDOK)));
            if (!question) {
                ReadNextMessage(frame_->Hwnd(), message, IDOK, browse);
                return;
            }
            // The question box opens after the picker has closed, so it is caught by a second
            // handler on the frame.
            frametest::WhenDialogOpens(frame_->Hwnd(), [&, answer, browse](HWND box) {
                char text[1024] = {};
                ::GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                *question = text;
                for (int id : {IDYES, IDNO, IDCANCEL}) {
                    HWND button = ::GetDlgItem(box, id);
                    ::GetWindowTextA(button, text, sizeof(text));
                    buttons->push_back(text);
                    // Each text fits its button.
                    HDC dc = ::GetDC(button);
                    // The button's own font is selected before measuring, so the width DT_CALCRECT
                    // returns matches what the button draws.
                    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(button, WM_GETFONT, 0, 0)));
                    RECT needed = {}, client = {};
                    ::DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE);
                    ::SelectObject(dc, old);
                    ::ReleaseDC(button, dc);
                    ::GetClientRect(button, &client);
                    // The measured text width must be less than the button's client width.
                    EXPECT_LT(needed.right, client.right) << text;
                }
                ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
                // After Cancel no summary box follows, so message stays empty.
                if (answer != IDCANCEL)
                    ReadNextMessage(frame_->Hwnd(), message, IDOK, box);
            });
        });
        SendCommand(ID_EXPORT_ALL);
        return message;
    };
    // The first run writes both groups without asking, because out holds only first.ico.
    EXPECT_EQ(::lstrcmpiA(exportAll(IDOK, nullptr, nullptr).c_str(), ("2 icon file(s) saved in " + out + ".").c_str()),
              0);
    EXPECT_TRUE(typedFolder) << "the folder picker has a field to type the folder in";
    // Keeps the first run's bytes of group 1 to compare with the later copies.
    const Bytes written = ReadBytesFromFile(out + "\\pair.dll - 1.ico");

    std::string question;
    std::vector<std::string> buttons;
    // IDNO is the Keep Both answer: both groups are saved under " (2)" names.
    const std::string kept = exportAll(IDNO, &question, &buttons);
    EXPECT_EQ(::lstrcmpiA(question.c_str(), ("2 file(s) in " + out + " have the names of the icons to be saved.\n\n"
                                              "Replace them, or keep both and give the new files numbered names?")
                                                 .c_str()),
              0)
        << question;
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Replace", "&Keep Both", "Cancel"}));
    EXPECT_NE(kept.find("\n2 of them got numbered names."), std::string::npos) << kept;
    EXPECT_EQ(ReadBytesFromFile(out + "\\pair.dll - 1 (2).ico"), written);
    EXPECT_EQ(ReadBytesFromFile(out + "\\pair.dll - 2 (2).ico"), ReadBytesFromFile(out + "\\pair.dll - 2.ico"));

    buttons.clear();
    // IDYES is the Replace answer: the original names are rewritten with the same content.
    const std::string replaced = exportAll(IDYES, &question, &buttons);
    EXPECT_NE(replaced.find("\n2 of them replaced files of the same name."), std::string::npos) << replaced;
    EXPECT_EQ(ReadBytesFromFile(out + "\\pair.dll - 1.ico"), written);

    buttons.clear();
    // Cancel returns an empty summary and writes nothing.
    EXPECT_EQ(exportAll(IDCANCEL, &question, &buttons), "");
    WIN32_FIND_DATAA found = {};
    int files = 0;
    HANDLE search = ::FindFirstFileA((out + "\\*.ico").c_str(), &found);
    // Counts the first match and then each further one; if the search found nothing, the loop
    // counts zero.
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(search, &found))
        ++files;
    ::FindClose(search);
    EXPECT_EQ(files, 5) << "first.ico, two files, two numbered ones: Cancel writes nothing";
}

TEST_F(ExportTest, SaveImageAsWritesThePngWithItsTransparency)
{
    // A 32-bit image keeps its alpha; a 4-bit one takes its transparency from the mask.
    const Bytes image32 = MakeBitmapImage(32, 32, 32, 3), image4 = MakeBitmapImage(16, 16, 4, 1);
    CPeBuilder pe;
    // Group 9 holds both images, so strip cells 0 and 1 show the 32-bit and the 4-bit image in
    // that order.
    pe.AddIcon(1, image32).AddIcon(2, image4).AddGroup(9, {1, 2});
    const std::string library = dir_.File("alpha.dll");
    WriteBytesToFile(library, pe.Build());
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    // The image strip lists the images of the selected group; setting its selection and pumping
    // lets the frame update Save Image's menu state.
    tw::CImageStrip& strip = frame_->Extraction()->Strip();

    const struct {
        int cell;
        const Bytes& image;
        const char* proposed;
        bool partialAlpha;  // alpha values between 0 and 255 occur
    } cases[] = {{0, image32, "alpha.dll - 9-32x32.png", true}, {1, image4, "alpha.dll - 9-16x16.png", false}};
    for (const auto& c : cases) {
        ::SendMessageA(strip.Hwnd(), LB_SETCURSEL, c.cell, 0);
        Pump();
        EXPECT_FALSE(MenuState(ID_SAVE_IMAGE) & MF_GRAYED);
        std::string proposed;
        const std::string target = dir_.File("cell" + std::to_string(c.cell) + ".png");
        SaveAs(target, &proposed);
        SendCommand(ID_SAVE_IMAGE);
        EXPECT_EQ(proposed, c.proposed);

        RgbaPixels written;
        ASSERT_TRUE(DecodeRgbaPng(ReadBytesFromFile(target), written)) << c.cell;
        tw::SRgbaImage expected;
        // The reference pixels come from decoding the same image bytes directly, so the PNG must
        // match them pixel for pixel.
        ASSERT_TRUE(tw::DecodeBitmapImage(tw::CIconImage(c.image.data(), static_cast<std::uint32_t>(c.image.size())),
                                          expected));
        EXPECT_EQ(written.rgba, expected.rgba) << c.cell;
        bool transparent = false, opaque = false, partial = false;
        // Starting at index 3 and stepping by 4 visits each pixel's alpha byte in the RGBA data.
        for (std::size_t i = 3; i < written.rgba.size(); i += 4) {
            transparent |= written.rgba[i] == 0;
            opaque |= written.rgba[i] == 255;
            partial |= written.rgba[i] != 0 && written.rgba[i] != 255;
        }
        // The alpha channel's own values, or the mask's 0 and 255 alone.
        EXPECT_EQ(partial, c.partialAlpha) << c.cell;
        if (!c.partialAlpha) {
            // The mask image must give both fully transparent and fully opaque pixels, not an
            // all-opaque picture.
            EXPECT_TRUE(transparent && opaque) << c.cell;
        }
    }
}

TEST_F(ExportTest, ExportAllAsPngWritesOneFilePerImage)
{
    CPeBuilder pe;
    // Three images, the third stored as PNG; group 1 holds all three and NAMED holds image 2,
    // which makes four PNG files in all.
    pe.AddIcon(1, MakeBitmapImage(32, 32, 4)).AddIcon(2, MakeBitmapImage(16, 16, 8)).AddIcon(3, MakePngImage(64, 64));
    pe.AddGroup(1, {1, 2, 3}).AddGroup("NAMED", {2});
    const std::string library = dir_.File("multi.dll");
    WriteBytesToFile(library, pe.Build());
    const std::string out = dir_.File("pngs");
    ::CreateDirectoryA(out.c_str(), nullptr);
    OpenFrame();
    EXPECT_TRUE(MenuState(ID_EXPORT_ALL_PNG) & MF_GRAYED) << "nothing listed yet";
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    EXPECT_FALSE(MenuState(ID_EXPORT_ALL_PNG) & MF_GRAYED);

    const tw::CIconView::SExportReport report = IconView().ExportAllPngTo(out);
    EXPECT_EQ(report.written, 4u);
    EXPECT_TRUE(report.failures.empty());
    for (const char* name : {"multi.dll - 1-32x32.png", "multi.dll - 1-16x16.png", "multi.dll - 1-64x64.png",
                             "multi.dll - NAMED-16x16.png"}) {
        RgbaPixels pixels;
        EXPECT_TRUE(DecodeRgbaPng(ReadBytesFromFile(out + "\\" + name), pixels)) << name;
    }
    // The PNG image is written as stored, byte for byte, and is not encoded again.
    EXPECT_EQ(ReadBytesFromFile(out + "\\multi.dll - 1-64x64.png"), MakePngImage(64, 64)) << "stored as it is";
    EXPECT_EQ(tw::PngExportReport(report.written, out, report.failures), "4 PNG file(s) saved in " + out + ".");

    // A second run never replaces what the first wrote.
    EXPECT_EQ(IconView().ExportAllPngTo(out).written, 4u);
    // The second run writes four more files under " (2)" names, with the same content.
    EXPECT_EQ(ReadBytesFromFile(out + "\\multi.dll - NAMED-16x16 (2).png"),
              ReadBytesFromFile(out + "\\multi.dll - NAMED-16x16.png"));
}

// Every group of a module of 65535 groups, each its own directory over one shared image, is
// listed; only the icons drawn are made.
TEST_F(ExportTest, AModuleOf65535GroupsIsListedWholeAndItsLastGroupExported)
{
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(16, 16, 4));
    // The counter is 32-bit so the loop can reach 0xFFFF without wrapping back to zero.
    for (std::uint32_t g = 1; g <= 0xFFFF; ++g)
        pe.AddGroup(static_cast<std::uint16_t>(g), {1});
    const std::string library = dir_.File("many.dll");
    WriteBytesToFile(library, pe.Build());
    OpenFrame();
    ASSERT_TRUE(frame_->ExtractFile(library));
    Pump();
    ASSERT_EQ(ViewItems(), 0xFFFF);
    char label[64] = {};
    LVITEMA item = {};
    item.pszText = label;
    item.cchTextMax = sizeof(label);
    ::SendMessageA(View(), LVM_GETITEMTEXTA, 0xFFFE, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(label, "many.dll - 65535");

    IconView().SelectItem(0xFFFE);
    Pump();
    EXPECT_EQ(Pane(tw::CIconView::kCountPane), "65535 of 65535 icon(s)");
    // Only drawn icons are made, so the icon count stays within the cache's capacity though 65535
    // groups are listed.
    EXPECT_LE(IconView().IconCount(), tw::CIconCache::kCapacity);
    SaveAs(dir_.File("last.ico"));
    SendCommand(ID_EXPORT);
    // CreateGroup takes the group's index, so 0xFFFE is the last group.
    EXPECT_EQ(ReadBytesFromFile(dir_.File("last.ico")),
              tw::BuildIcoFile(*tw::CFileIconInfo(library).CreateGroup(0xFFFE)));
}

// Global because the timer callback has no user data; CancelWhenDue calls it on each tick while it
// is set.
std::function<void()> g_cancelWhen;

void CALLBACK CancelWhenDue(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_cancelWhen)
        g_cancelWhen();
}

// ListCopies makes 25 copies of 40 groups each, so the export tests below handle 1000 groups.
class ExportAllWorkTest : public ExportTest {
protected:
    // count files of 40 groups each (all alike) in one folder, read into the view.
    void ListCopies(int count)
    {
        CPeBuilder pe;
        pe.AddIcon(1, MakeBitmapImage(32, 32, 8));
        for (std::uint16_t g = 1; g <= 40; ++g)
            pe.AddGroup(g, {1});
        const Bytes module = pe.Build();
        OpenFrame();
        // The view is cleared first so that only the copies are listed; Refresh runs once after
        // all the files have been appended.
        IconView().Clear();
        for (int i = 0; i < count; ++i) {
            const std::string path = dir_.File("copy" + std::to_string(i) + ".dll");
            WriteBytesToFile(path, module);
            ASSERT_TRUE(IconView().AppendFile(path, tw::kClassAll));
        }
        IconView().Refresh();
        // Every group is alike, so every exported file must equal group 0 of copy0.
        expected_ = tw::BuildIcoFile(*tw::CFileIconInfo(dir_.File("copy0.dll")).CreateGroup(0));
        out_ = dir_.File("out");
        ::CreateDirectoryA(out_.c_str(), nullptr);
    }
    // Runs an export, pressing its Cancel button once the status bar tells of some progress.
    template <typename Export>
    tw::CIconView::SExportReport CancelledPastHundred(Export run)
    {
        // rfind with position 0 is a prefix test; the number after the 12 characters of "Saving
        // icon " must pass 100 before Cancel is clicked.
        g_cancelWhen = [this] {
            const std::string text = Pane(0);
            HWND cancel = IconView().ExportCancelButton();
            if (cancel && text.rfind("Saving icon ", 0) == 0 && std::stoi(text.substr(12)) > 100)
                ::SendMessageA(cancel, BM_CLICK, 0, 0);
        };
        // A 20 ms thread timer with no window, which only fires while the export pumps messages;
        // it is killed and the hook cleared afterwards so later tests are unaffected.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CancelWhenDue);
        const tw::CIconView::SExportReport report = run();
        ::KillTimer(nullptr, timer);
        g_cancelWhen = nullptr;
        return report;
    }
    // The names of the files in the export folder; each must hold a whole icon file.
    std::vector<std::string> CheckedFiles()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found = {};
        // Every entry except "." and ".." counts, and each must equal expected_, so a leftover
        // temporary or half-written file fails the test.
        HANDLE find = ::FindFirstFileA((out_ + "\\*").c_str(), &found);
        for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(find, &found)) {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            names.push_back(name);
            EXPECT_EQ(ReadBytesFromFile(out_ + "\\" + name), expected_) << name;
        }
        if (find != INVALID_HANDLE_VALUE)
            ::FindClose(find);
        return names;
    }

    Bytes expected_;
    std::string out_;
};

TEST_F(ExportAllWorkTest, TheWindowAnswersWhileEveryGroupIsSaved)
{
    ListCopies(25);
    // The probe checks that the frame keeps answering messages while the export runs.
    frametest::CAnswerProbe probe(frame_->Hwnd());
    const tw::CIconView::SExportReport report = IconView().ExportAllTo(out_);
    probe.Stop();
    // 25 copies of 40 groups make 1000 files.
    EXPECT_EQ(report.written, 1000u);
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(CheckedFiles().size(), 1000u);
    EXPECT_GT(probe.Answered(), 0u);
    EXPECT_EQ(probe.Missed(), 0u);
}

TEST_F(ExportAllWorkTest, CancelKeepsOnlyWholeFilesAndSaysHowManyWereSaved)
{
    ListCopies(25);
    const tw::CIconView::SExportReport report = CancelledPastHundred([this] { return IconView().ExportAllTo(out_); });
    EXPECT_TRUE(report.cancelled);
    // Cancel must come after more than 100 groups and before all 1000.
    EXPECT_GT(report.written, 100u);
    EXPECT_LT(report.written, 1000u);
    EXPECT_EQ(CheckedFiles().size(), report.written);  // no temporary left, none half-written
    // Passing the total gives the "Cancelled: N of 1000" form of the summary.
    EXPECT_EQ(tw::ExportAllReport(report, out_, report.failures, report.total),
              "Cancelled: " + std::to_string(report.written) + " of 1000 icon file(s) saved in " + out_ + ".");
    // The Cancel button is gone once the export has ended.
    EXPECT_EQ(IconView().ExportCancelButton(), nullptr);
}

TEST_F(ExportAllWorkTest, PngExportHasTheSameProgressAndCancel)
{
    ListCopies(25);
    const tw::CIconView::SExportReport report = CancelledPastHundred([this] { return IconView().ExportAllPngTo(out_); });
    EXPECT_TRUE(report.cancelled);
    // handled counts groups read; each group holds one image, so written equals handled.
    EXPECT_GT(report.handled, 100u);
    EXPECT_LT(report.handled, 1000u);
    EXPECT_EQ(report.written, report.handled);  // one image per group
    std::size_t files = 0;
    WIN32_FIND_DATAA found = {};
    HANDLE find = ::FindFirstFileA((out_ + "\\*.png").c_str(), &found);
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(find, &found))
        ++files;
    if (find != INVALID_HANDLE_VALUE)
        ::FindClose(find);
    EXPECT_EQ(files, report.written);
    // Passing handled and total gives the cancelled form of the PNG summary.
    EXPECT_EQ(tw::PngExportReport(report.written, out_, report.failures, report.handled, report.total),
              "Cancelled after " + std::to_string(report.handled) + " of 1000 icon(s): " +
                  std::to_string(report.written) + " PNG file(s) saved in " + out_ + ".");
    EXPECT_EQ(IconView().ExportCancelButton(), nullptr);
}

}  // namespace
}  // namespace explorertest
