/*
 * Runs the External Tools dialog over an ExternalToolEditor copy of the manager's list, so nothing
 * reaches the manager until OK. The list view holds no text of its own: rows are inserted as
 * callbacks and LVN_GETDISPINFOA reads titles and images from the editor's records. The updating_
 * flag is raised around the code's own changes to the list and the fields, so the notifications
 * they cause are not taken for user actions. StoreEdits copies the fields into the selected record
 * before any step that reloads them.
 */
#include "custom/tools/ExternalToolsDialog_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include "custom/tools/ExternalToolsManager_win.h"
#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "shell/frame/FrameImages.h"

namespace tw {
namespace {

// The four fields that edit the selected record; they are enabled together with the Delete button.
const int kEdits[] = {IDC_TOOLS_TITLE, IDC_TOOLS_COMMAND, IDC_TOOLS_ARGUMENTS, IDC_TOOLS_PATH};

}  // namespace

CExternalToolsDialog::CExternalToolsDialog(CExternalToolsManager& manager, std::function<void()> changed)
    : CDialogImpl(IDD_EXTERNAL_TOOLS), manager_(manager), changed_(std::move(changed)), editor_(manager.List().Tools())
{
}

BOOL CExternalToolsDialog::OnInitDialog()
{
    namespace images = frame::images;
    const struct {
        int id;
        unsigned picture;
        const char* tip;
    } buttons[] = {
        {IDC_TOOLS_NEW, images::kNew, "New"},         {IDC_TOOLS_DELETE, images::kDelete, "Delete"},
        {IDC_TOOLS_UP, images::kMoveUp, "Move Up"},   {IDC_TOOLS_DOWN, images::kMoveDown, "Move Down"},
        {IDC_TOOLS_BROWSE, images::kBrowse, nullptr}, {IDOK, images::kOk, nullptr},
        {IDCANCEL, images::kCancel, nullptr},
    };
    tooltips_ = std::make_unique<CDialogTooltips>(Hwnd());
    for (const auto& button : buttons) {
        pictures_.Set(Item(button.id), button.picture);
        if (button.tip)
            tooltips_->Add(Item(button.id), button.tip);
    }

    HWND list = Item(IDC_TOOLS_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    ListView_SetImageList(list, manager_.Images(), LVSIL_SMALL);
    RECT client = {};
    ::GetClientRect(list, &client);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    // One column as wide as the client area less a vertical scroll bar's width, leaving room for
    // that bar.
    column.cx = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    FillList();
    // Selects the first record when there is one, which also fills the fields and sets the
    // buttons.
    SelectRow(editor_.Count() > 0 ? 0 : -1);
    ShowNote();
    return TRUE;
}

void CExternalToolsDialog::ShowNote()
{
    // What the dialog cannot do is said where the user looks, not left to surprise them.
    TStdStr note;
    // For 60 tools the note says the first 50 of 60 are shown; a save problem from the manager
    // follows on its own line.
    if (manager_.Count() > tools::kDialogCapacity)
        note = FormatText(Translate("The first %1% of %2% tools are shown here; the others stay after them."),
                          tools::kDialogCapacity, manager_.Count());
    const TStdStr problem = manager_.SaveProblem();
    if (!problem.empty())
        note += (note.empty() ? "" : "\n") + problem;
    SetItemText(IDC_TOOLS_NOTE, note.c_str());
}

void CExternalToolsDialog::FillList()
{
    HWND list = Item(IDC_TOOLS_LIST);
    updating_ = true;
    ListView_DeleteAllItems(list);
    for (std::size_t i = 0; i < editor_.Count(); ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        // Text and image are both callbacks, so a changed record shows after a redraw without
        // reinserting its row.
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.iImage = I_IMAGECALLBACK;
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    updating_ = false;
}

void CExternalToolsDialog::SelectRow(int row)
{
    HWND list = Item(IDC_TOOLS_LIST);
    updating_ = true;
    // Row -1 clears selection and focus from every row before the new row gets both.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, row, FALSE);
    }
    updating_ = false;
    // Notifications were ignored while updating_ was set, so the editor learns the row here.
    editor_.Select(row);
    ShowSelected();
}

TStdStr CExternalToolsDialog::ItemText(int id) const
{
    HWND item = Item(id);
    int length = ::GetWindowTextLengthA(item);
    // One more byte for the terminator GetWindowTextA writes; the string is then cut to the count
    // it returned.
    TStdStr text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    int got = ::GetWindowTextA(item, &text[0], static_cast<int>(text.size()));
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

void CExternalToolsDialog::StoreEdits()
{
    if (editor_.Selected() < 0)
        return;
    ExternalTool& tool = editor_.Current();
    tool.title = ItemText(IDC_TOOLS_TITLE);
    tool.command = ItemText(IDC_TOOLS_COMMAND);
    tool.arguments = ItemText(IDC_TOOLS_ARGUMENTS);
    tool.path = ItemText(IDC_TOOLS_PATH);
    // A record gets a shell icon once, the first time it has a command; later command changes keep
    // that image.
    if (tool.imageIndex < 0 && !tool.command.empty()) {
        tool.imageIndex = manager_.AddShellIcon(tool.command);
        ListView_RedrawItems(Item(IDC_TOOLS_LIST), editor_.Selected(), editor_.Selected());
    }
}

void CExternalToolsDialog::ShowSelected()
{
    updating_ = true;
    const bool any = editor_.Selected() >= 0;
    const ExternalTool empty;
    const ExternalTool& tool = any ? editor_.Current() : empty;
    SetItemText(IDC_TOOLS_TITLE, tool.title.c_str());
    SetItemText(IDC_TOOLS_COMMAND, tool.command.c_str());
    SetItemText(IDC_TOOLS_ARGUMENTS, tool.arguments.c_str());
    SetItemText(IDC_TOOLS_PATH, tool.path.c_str());
    updating_ = false;
    UpdateEnabling();
}

void CExternalToolsDialog::UpdateEnabling()
{
    const ExternalToolEditor::Enabling states = editor_.States();
    ::EnableWindow(Item(IDC_TOOLS_NEW), states.add);
    ::EnableWindow(Item(IDC_TOOLS_DELETE), states.remove);
    ::EnableWindow(Item(IDC_TOOLS_BROWSE), states.remove);
    for (int id : kEdits)
        ::EnableWindow(Item(id), states.remove);
    ::EnableWindow(Item(IDC_TOOLS_UP), states.moveUp);
    ::EnableWindow(Item(IDC_TOOLS_DOWN), states.moveDown);
}

bool CExternalToolsDialog::OnMessage(CMessage& m)
{
    if (m.msg != WM_NOTIFY)
        return false;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(m.lParam);
    return header.idFrom == IDC_TOOLS_LIST && OnNotify(header);
}

bool CExternalToolsDialog::OnNotify(const NMHDR& header)
{
    if (header.code == LVN_GETDISPINFOA) {
        auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
        // A row outside the records is answered as handled with nothing filled in.
        if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= editor_.Count())
            return true;
        const ExternalTool& tool = editor_.Records()[static_cast<std::size_t>(info.item.iItem)];
        if (info.item.mask & LVIF_TEXT) {
            // Copied into the member textBuffer_, which outlives this call and gives the writable
            // pointer pszText takes.
            textBuffer_ = tool.title;
            info.item.pszText = &textBuffer_[0];
        }
        if (info.item.mask & LVIF_IMAGE)
            info.item.iImage = tool.imageIndex;
        return true;
    }
    if (header.code == LVN_ITEMCHANGED && !updating_) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        const bool was = (change.uOldState & LVIS_SELECTED) != 0;
        const bool is = (change.uNewState & LVIS_SELECTED) != 0;
        // Only a change of the selected bit counts; focus and other state changes are passed over.
        if ((change.uChanged & LVIF_STATE) && was != is)
            OnSelectionChanged(change.iItem, is);
        return true;
    }
    return false;
}

void CExternalToolsDialog::OnSelectionChanged(int row, bool selected)
{
    // When the editor's selected row loses selection, its fields are stored into that record
    // before the editor drops the selection.
    if (!selected) {
        if (row == editor_.Selected())
            StoreEdits();
        editor_.Select(-1);
    } else {
        editor_.Select(row);
    }
    ShowSelected();
}

void CExternalToolsDialog::OnTitleChanged()
{
    if (updating_ || editor_.Selected() < 0)
        return;
    // The row's title follows each keystroke; the other three fields reach the record only through
    // StoreEdits.
    editor_.Current().title = ItemText(IDC_TOOLS_TITLE);
    ListView_RedrawItems(Item(IDC_TOOLS_LIST), editor_.Selected(), editor_.Selected());
}

bool CExternalToolsDialog::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_TOOLS_TITLE:
        if (code == EN_CHANGE)
            OnTitleChanged();
        return true;
    case IDC_TOOLS_NEW:
        OnNew();
        return true;
    case IDC_TOOLS_DELETE:
        OnDelete();
        return true;
    case IDC_TOOLS_UP:
    case IDC_TOOLS_DOWN:
        OnMove(id == IDC_TOOLS_UP);
        return true;
    case IDC_TOOLS_BROWSE:
        OnBrowse();
        return true;
    case IDOK:
        OnOk();
        return true;
    default:
        return CDialogImpl::OnCommand(id, code, control);
    }
}

void CExternalToolsDialog::OnNew()
{
    // Stored first, as FillList and SelectRow below reload the fields from the records.
    StoreEdits();
    // At 50 records Add refuses and the dialog stays as it was.
    if (!editor_.Add(Translate("<New Tool>")))
        return;
    FillList();
    SelectRow(editor_.Selected());
    HWND title = Item(IDC_TOOLS_TITLE);
    ::SetFocus(title);
    ::SendMessageA(title, EM_SETSEL, 0, -1);
}

void CExternalToolsDialog::OnDelete()
{
    // No StoreEdits: the selected record is the one removed.
    editor_.Remove();
    FillList();
    SelectRow(editor_.Selected());
}

void CExternalToolsDialog::OnMove(bool up)
{
    // The move then carries the edited record, and SelectRow reloads the fields from it.
    StoreEdits();
    if (up)
        editor_.MoveUp();
    else
        editor_.MoveDown();
    FillList();
    SelectRow(editor_.Selected());
    ::SetFocus(Item(IDC_TOOLS_LIST));
}

void CExternalToolsDialog::OnBrowse()
{
    char file[MAX_PATH] = {};
    // The open dialog starts from the current command text, cut to MAX_PATH - 1 characters.
    lstrcpynA(file, ItemText(IDC_TOOLS_COMMAND).c_str(), MAX_PATH);
    // Two filters, each a description and a pattern; the whole list ends with two NULs.
    const TStdStr executables = Translate("Executables (*.exe;*.lnk)");
    const TStdStr all = Translate("All Files (*.*)");
    // Each '\0' is appended as a character, so the embedded NULs survive into the string.
    TStdStr filter = executables + '\0' + "*.exe;*.lnk" + '\0' + all + '\0' + "*.*" + '\0' + '\0';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Hwnd();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = "exe";
    dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameA(&dialog))
        return;
    // The chosen path goes only into the field; StoreEdits moves it into the record later.
    SetItemText(IDC_TOOLS_COMMAND, file);
    ::SetFocus(Item(IDC_TOOLS_COMMAND));
}

void CExternalToolsDialog::OnOk()
{
    // The fields are stored and the titles repaired before the comparison, so a title the file
    // could not hold counts as a change and changed_ runs only when the manager's list is
    // replaced.
    StoreEdits();
    editor_.RepairTitles(Translate("<New Tool>"));
    if (manager_.List().DiffersFrom(editor_.Records())) {
        manager_.ReplaceAll(editor_.Records());
        if (changed_)
            changed_();
    }
    EndDialog(IDOK);
}

}  // namespace tw
