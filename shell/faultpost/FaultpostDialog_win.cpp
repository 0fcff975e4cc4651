/*
 * Runs the viewer's modal dialog over one report. The constructor keeps the path and the prepared
 * text, and OnInitDialog loads them into the view with a fixed-pitch font and records a minimum
 * size. Resizes run Layout, which pins the buttons to the bottom edge and stretches the view above
 * them. The buttons act on the stored text and path: copy, save, send, or show the file in
 * Explorer.
 */
#include "shell/faultpost/FaultpostDialog_win.h"

#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "shell/faultpost/FaultpostResource.h"
#include "shell/faultpost/SendReport_win.h"

namespace tw {
namespace {

const int kMargin = 10;
const int kGap = 6;
const int kButtons[] = {IDC_COPY_REPORT, IDC_SAVE_REPORT, IDC_SEND_REPORT, IDC_OPEN_FOLDER};

// Returns a child's rectangle in the dialog's client coordinates by mapping the screen rectangle's
// two corners; Layout reads the current positions through it.
RECT ChildRect(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CFaultpostDialog::CFaultpostDialog(std::string reportPath, std::string text)
    : CDialogImpl(IDD_FAULTPOST), reportPath_(std::move(reportPath)), text_(std::move(text))
{
}

BOOL CFaultpostDialog::OnInitDialog()
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HICON icon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_FAULTPOST));
    if (icon) {
        ::SendMessageA(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageA(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // The font is held in font_ rather than a local because WM_SETFONT does not copy the font;
    // when creation fails, the stock fixed font is used instead.
    font_.Reset(::CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New"));
    HGDIOBJ font = font_ ? font_.Get() : ::GetStockObject(ANSI_FIXED_FONT);
    // The text limit is raised before the text is set, so a report of several megabytes is not cut
    // at the edit control's default limit.
    HWND view = Item(IDC_REPORT_TEXT);
    ::SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageA(view, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    ::SetWindowTextA(view, text_.c_str());

    RECT window = {};
    ::GetWindowRect(Hwnd(), &window);
    // Half the dialog's initial size becomes the smallest size it can be dragged to, applied in
    // WM_GETMINMAXINFO: a 600 by 400 dialog gets a 300 by 200 minimum.
    minimum_ = {(window.right - window.left) / 2, (window.bottom - window.top) / 2};
    Layout();
    ::SetFocus(Item(IDCANCEL));
    return FALSE;
}

void CFaultpostDialog::Layout()
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    RECT close = ChildRect(Hwnd(), IDCANCEL);
    int buttonHeight = close.bottom - close.top;
    // Close is right-aligned at the bottom margin; the other buttons keep their template x and
    // only move down to the same row.
    int buttonTop = client.bottom - kMargin - buttonHeight;
    int closeWidth = close.right - close.left;
    ::SetWindowPos(Item(IDCANCEL), nullptr, client.right - kMargin - closeWidth, buttonTop, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : kButtons) {
        RECT rect = ChildRect(Hwnd(), id);
        ::SetWindowPos(Item(id), nullptr, rect.left, buttonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT view = ChildRect(Hwnd(), IDC_REPORT_TEXT);
    // The view runs from its own top to a gap above the buttons; a very short window would give a
    // negative height, so it is clamped to 0.
    int height = buttonTop - kGap - view.top;
    ::SetWindowPos(Item(IDC_REPORT_TEXT), nullptr, 0, 0, client.right - kMargin - view.left, height > 0 ? height : 0,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool CFaultpostDialog::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_COPY_REPORT:
        CopyReport();
        return true;
    case IDC_SAVE_REPORT:
        SaveReport();
        return true;
    case IDC_SEND_REPORT:
        SendReportToSupport(Hwnd(), reportPath_, text_);
        return true;
    case IDC_OPEN_FOLDER:
        OpenFolder();
        return true;
    case IDOK:
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool CFaultpostDialog::OnMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_SIZE:
        if (m.wParam != SIZE_MINIMIZED)
            Layout();
        return true;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
        info->ptMinTrackSize.x = minimum_.cx;
        info->ptMinTrackSize.y = minimum_.cy;
        return true;
    }
    default:
        return false;
    }
}

void CFaultpostDialog::CopyReport()
{
    if (!::OpenClipboard(Hwnd()))
        return;
    ::EmptyClipboard();
    // The block holds the text and its NUL; once SetClipboardData succeeds the clipboard owns it,
    // and on every failure path it is freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text_.size() + 1);
    if (memory) {
        if (void* data = ::GlobalLock(memory)) {
            ::CopyMemory(data, text_.c_str(), text_.size() + 1);
            ::GlobalUnlock(memory);
            if (!::SetClipboardData(CF_TEXT, memory))
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

void CFaultpostDialog::SaveReport()
{
    char path[MAX_PATH] = "ERRORLOG.TXT";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Hwnd();
    dialog.lpstrFilter = "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof(path);
    dialog.lpstrDefExt = "txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!::GetSaveFileNameA(&dialog))
        return;
    // Saves text_, which is the text as shown (CRLF line breaks, NULs as '.'), not the file's own
    // bytes.
    CKernelHandle file(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !::WriteFile(file.Get(), text_.data(), static_cast<DWORD>(text_.size()), &written, nullptr) ||
        written != text_.size()) {
        ::MessageBoxA(Hwnd(), "The report could not be saved.", "Tarnwick crash report", MB_OK | MB_ICONWARNING);
    }
}

void CFaultpostDialog::OpenFolder()
{
    // Explorer's /select switch opens the report's folder with the file selected; the quotes keep
    // a path with spaces whole.
    std::string arguments = "/select,\"" + reportPath_ + "\"";
    ::ShellExecuteA(Hwnd(), "open", "explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace tw
