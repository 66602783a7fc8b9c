// The engine's runs: printing one form with its supporting forms, and the
// print loop that renders every entry of a job list for every copy.
#include <cstring>
#include <memory>
#include <string>

#include "app/core/CFormModule.h"
#include "platform/core/CException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Spooler.h"
#include "platform/window/MessageBoxDefs.h"
#include "printing/CFormPrintMap.h"
#include "printing/CModuleBody.h"
#include "printing/CModuleNote.h"
#include "printing/CPreview.h"
#include "printing/CPrintFormView.h"
#include "printing/CPrintItemList.h"
#include "printing/CPrintOptionsDlg.h"
#include "printing/CPrintProgressDlg.h"
#include "printing/PrintFormFile.h"
#include "printing/PrintTextRecord.h"

namespace {

// Bits that can be combined in a job's kind. PrintLoop reads them back from the list's load flags:
// the graphic bit decides whether the form font is loaded, the laser bit whether pages go out raw.
constexpr WORD kSelectText = 0x0001;
constexpr WORD kSelectGraphic = 0x0002;
constexpr WORD kSelectLaser = 0x0004;

// The record an entry loads into; null for an unknown type.
std::unique_ptr<CPrintRecord> LoadRecord(const PrintItem& item, CFormModule* holder, WORD startLine,
                                         bool& loaded) {
    // Success is reported apart from the returned record, so a record that failed to load still
    // reaches PrintLoop, which reads the cause of the failure from it.
    loaded = false;
    switch (item.type) {
    // These three types share one record class. PrintLoop relies on that when it casts graphic and
    // laser entries to CFormPrintMap without a check, so a type moved to another class here needs
    // its case there changed too.
    case PRINT_ITEM_TEXT:
    case PRINT_ITEM_GRAPHIC:
    case PRINT_ITEM_LASER: {
        auto map = std::make_unique<CFormPrintMap>(holder);
        loaded = map->Load(item.type, item.layoutName, item.laserName, item.form, item.copy,
                           item.targetForm, item.targetCopy, startLine, item.flags) != 0;
        return map;
    }
    case PRINT_ITEM_NOTE: {
        auto note = std::make_unique<CModuleNote>(holder);
        loaded = note->Load(item.type, item.form, item.copy, item.statementPart,
                            item.statementField, startLine, item.flags) != 0;
        return note;
    }
    case PRINT_ITEM_REGISTER: {
        auto body = std::make_unique<CModuleBody>(holder);
        loaded = body->Load(item.type, item.form, item.copy, item.statementPart,
                            item.statementField, startLine, item.flags) != 0;
        return body;
    }
    default:
        return nullptr;
    }
}

// Cuts the text at the first `from` and puts `to` in its place.
bool ReplaceTail(std::string& text, const char* from, const char* to) {
    // Everything after the match goes as well, later lines included: "Printing...\nForm 1040\nPage
    // 1" with "Form 1040" to "Form 1040A" becomes "Printing...\nForm 1040A". Without a match the
    // text is untouched and the result is false, which lets a caller chain several tries.
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text = text.substr(0, at) + to;
    return true;
}

} // namespace

// A null record leaves the title and subtitle lines blank; a null holder or item only skips the
// renaming below.
CString CPreview::ProgressText(CFormModule* holder, CPrintRecord* record, const PrintItem* item) {
    char title[CPrintRecord::kTextSize] = {};
    char subtitle[CPrintRecord::kTextSize] = {};
    if (record) {
        record->GetTitle(title);
        record->GetSubtitle(subtitle);
    }
    std::string text = std::string("Printing...\n") + title + "\n" + subtitle;
    if (holder && item) {
        // The entry's print set is compared with what the holder's queries 61 and 62 return, and
        // the match picks the set of names. In the first set the && chain stops at the first
        // replacement, so at most one name changes.
        if (item->printSet == holder->Query(61, 0, 0, 0, 0)) {
            if (!ReplaceTail(text, "Form 1040", "Form 1040A") &&
                !ReplaceTail(text, "Schedule B", "Schedule 1") &&
                !ReplaceTail(text, "Form 2441", "Schedule 2"))
                ReplaceTail(text, "Schedule R", "Schedule 3");
        } else if (item->printSet == holder->Query(62, 0, 0, 0, 0)) {
            ReplaceTail(text, "Form 1040", "Form 1040EZ");
        }
    }
    return CString(text.c_str());
}

void CPreview::ShowPrintProgress(CPrintProgressDlg* dlg, CPrintRecord* record,
                                 const PrintItem* item) {
    if (!dlg || !dlg->m_hWnd)
        return;
    CFormModule* holder = record ? record->GetHolder() : nullptr;
    dlg->SetDlgItemText(CPrintProgressDlg::IDC_TEXT, ProgressText(holder, record, item));
}

// Sets up the font, the print resources and the progress dialog, then prints the whole list once
// per copy. Once any of these is set up, an early exit has to go through failure(), which undoes
// what was done so far. The dc and printer stay the caller's to end.
BOOL CPreview::PrintLoop(HDC dc, CPrintItemList* list, WORD copies, CPrintProgressDlg* progress,
                         HANDLE printer) {
    if (!list)
        return FALSE;
    const WORD loadFlags = list->GetLoadFlags();
    const BOOL laser = (loadFlags & kSelectLaser) != 0;
    CFormModule* holder = list->GetHolder() ? list->GetHolder() : CFormModule::GetFormModule();
    CWnd* main = AfxGetMainWnd();

    BOOL fontAdded = FALSE;
    BOOL resourcesOpen = FALSE;
    BOOL disabled = FALSE;
    BOOL docOpen = FALSE;
    std::unique_ptr<CPrintProgressDlg> own;
    CPrintProgressDlg* dlg = progress;

    // Captures by reference, so it sees the flags as they stand when it is called; each flag is
    // therefore set only after its step succeeded. SetPrintStatus keeps the first code, so a more
    // exact one set deeper down, say 106 by a renderer, is not replaced by the 101 passed here.
    auto failure = [&](int code) {
        SetPrintStatus(code);
        // The main window is enabled before the dialog goes, since Windows would otherwise
        // activate another program's window when the dialog closes. The dialog may be the caller's
        // own: a failed run closes it, a successful one leaves it open.
        if (disabled && main && main->m_hWnd)
            main->EnableWindow(TRUE);
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        if (docOpen) {
            // With a raw printer the spooler's job is thrown away, so a
            // cancelled or broken run leaves no half a document behind.
            if (printer)
                ::AbortPrinter(printer);
            else
                ::AbortDoc(dc);
        }
        if (fontAdded)
            UnloadFormFont();
        if (resourcesOpen && holder)
            holder->ClosePrintResources();
        ReportPrintError();
        return FALSE;
    };

    if (loadFlags & kSelectGraphic) {
        if (!LoadFormFont())
            return failure(PRINT_STATUS_FONT);
        fontAdded = TRUE;
    }
    if (!holder || !holder->OpenPrintResources())
        return failure(PRINT_STATUS_RESOURCE);
    resourcesOpen = TRUE;

    if (!progress) {
        // Only a window that was enabled is disabled and noted, so one that somebody else had
        // disabled is not enabled at the end.
        if (main && main->m_hWnd && main->IsWindowEnabled()) {
            main->EnableWindow(FALSE);
            disabled = TRUE;
        }
        own = std::make_unique<CPrintProgressDlg>(main);
        dlg = own.get();
    }
    if (dlg && !dlg->m_hWnd)
        dlg->Create(kProgressTemplate, main);
    // The abort procedure belongs to GDI's printing on the dc. A job with a raw printer handle is
    // dropped through AbortPrinter instead.
    if (!printer)
        ::SetAbortProc(dc, AbortProc);

    // A file the user prints to holds one document: a second one would
    // replace the first, so there every copy goes into the one document,
    // each beginning as a document of its own would.
    const bool oneDocument = !printer && !GetPrintToFilePath().IsEmpty();
    for (WORD copy = 1; copy <= copies; ++copy) {
        // With three copies, separate documents mean three starts and three ends; in the
        // one-document case docOpen stays set, so there is one start before copy 1 and one end
        // after copy 3.
        if (!docOpen) {
            if (!StartPrintDoc(dc, laser, printer))
                return failure(PRINT_STATUS_START_DOC);
            docOpen = TRUE;
        }
        WORD line = 1;
        if (laser && !SendLaserProlog(dc, printer))
            return failure(IsAborted() ? PRINT_STATUS_CANCELLED : PRINT_STATUS_CONTINUE);
        const WORD count = list->GetCount();
        // List entries are numbered from 1. Entries with print 0 are passed over and leave the
        // line as it was.
        for (WORD n = 1; n <= count; ++n) {
            PrintItem item;
            list->GetItem(n, &item);
            if (item.print == 0)
                continue;
            bool loaded = false;
            CFormModule* itemHolder = item.holder ? item.holder : holder;
            std::unique_ptr<CPrintRecord> record = LoadRecord(item, itemHolder, line, loaded);
            if (!record || !loaded) {
                // An unknown type has no record, and the cast of null gives null, so it fails
                // without a detail. The detail is given only for file pages with a known cause;
                // strnlen bounds the name because the array may be filled to its end without a
                // terminator.
                auto* map = dynamic_cast<CFormPrintMap*>(record.get());
                if (map && (item.flags & PRINT_FLAG_FILE_PAGE) && !map->LastError().cause.empty())
                    SetPrintFormFailure(
                        PrintFormFile::Path(
                            std::string(item.laserName,
                                        strnlen(item.laserName, sizeof item.laserName))
                                .c_str(),
                            itemHolder ? itemHolder->GetProgramDir() : CString()),
                        map->LastError().Describe());
                return failure(PRINT_STATUS_MEMORY);
            }
            ShowPrintProgress(dlg, record.get(), &item);
            BOOL rendered = FALSE;
            // Graphic entries are drawn through GDI in every run. Laser and text entries follow
            // the run: raw output when the laser bit is set, otherwise a drawn page.
            switch (item.type) {
            case PRINT_ITEM_GRAPHIC:
                rendered =
                    RenderGraphicPage(dc, static_cast<CFormPrintMap*>(record.get()), nullptr);
                break;
            case PRINT_ITEM_LASER:
                rendered =
                    laser
                        ? PrintLaserFormPage(dc, item.laserName,
                                             static_cast<CFormPrintMap*>(record.get()), printer)
                        : RenderGraphicPage(dc, static_cast<CFormPrintMap*>(record.get()), nullptr);
                break;
            default:
                rendered = laser ? PrintTextPageRaw(dc, record.get(), printer)
                                 : PrintTextRecord(dc, record.get(), nullptr, FALSE);
                break;
            }
            // The end line has to be read before the record is freed.
            line = record->GetEndLine();
            record.reset();
            if (!rendered)
                return failure(IsAborted() ? PRINT_STATUS_CANCELLED : PRINT_STATUS_WRITE);
        }
        // A line other than 1 means the last record left a page open, which must be ended before
        // the document or the next copy. At 1 there is no such page, and ending one would be a
        // page too many.
        if (line != 1) {
            const BOOL ended = laser ? EndLaserPage(dc, printer) : EndPrintPage(dc, printer);
            if (!ended)
                return failure(PRINT_STATUS_WRITE);
            line = 1;
        }
        if (oneDocument && copy < copies)
            continue;
        // A document the printer did not take whole is a failed run.
        docOpen = FALSE;
        if (!EndPrintDoc(dc, printer))
            return failure(PRINT_STATUS_WRITE);
    }

    if (own) {
        if (disabled && main && main->m_hWnd)
            main->EnableWindow(TRUE);
        if (own->m_hWnd)
            own->DestroyWindow();
    }
    if (fontAdded)
        UnloadFormFont();
    if (resourcesOpen)
        holder->ClosePrintResources();
    return TRUE;
}

BOOL CPreview::PrintForms(CFormModule* module, WORD form, BYTE copy, WORD task, BOOL noDialog,
                          BOOL hidePreview, BOOL previewOnly) {
    if (!module)
        module = CFormModule::GetFormModule();
    if (!module)
        return FALSE;
    CPrintOptionsDlg options(module, AfxGetMainWnd(), CPrintOptionsDlg::IDD, !hidePreview);
    auto list = std::make_unique<CPrintItemList>(module);

    WORD kind = kSelectText;
    WORD copies = 1;
    BOOL preview = FALSE;
    // Without the dialog, or when query 32 returns zero for the form, the job is one copy as text
    // with no preview.
    if (noDialog || !module->FormQuery(32, form)) {
        kind = kSelectText;
    } else {
        // 6 is the graphic and laser bits together, so those two are offered every time; text is
        // added only if query 16 says so, giving 7 instead of 6.
        options.m_allowed = static_cast<WORD>((module->FormQuery(16, form) ? kSelectText : 0) | 6);
        CString title;
        module->GetFormCopyTitle(form, copy, title, 80);
        options.m_title = "Print " + title;
        if (previewOnly) {
            kind = kSelectGraphic;
            preview = TRUE;
        } else {
            if (options.DoModal() != IDOK)
                return FALSE;
            kind = options.m_kind;
            copies = options.m_copies;
            preview = options.m_bPreview;
        }
    }

    if (!list->LoadTask(task, form, copy, kind, module))
        return FALSE;
    if (list->GetCount() == 0) {
        AfxMessageBox("There are no forms to print.", MB_ICONEXCLAMATION | MB_OK);
        return FALSE;
    }

    if (preview) {
        // This dc only proves that a printer can be had; it is released before the preview opens.
        HDC probe = GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
        if (!probe) {
            SetPrintStatus(PRINT_STATUS_NO_PRINTER);
            ReportPrintError();
            return FALSE;
        }
        EndPrinting(probe, nullptr);
        // The preview's print view owns the list from here.
        return CPrintFormView::RunPreview(list.release());
    }

    const BOOL passThrough = (kind & kSelectLaser) != 0;
    HANDLE printer = nullptr;
    // The printer handle is asked for only in laser runs. Left null, it makes PrintLoop use GDI's
    // document calls.
    HDC dc =
        GetPrinterDC(options.m_bPrintToFile,
                     options.m_bPrintToFile ? static_cast<LPCTSTR>(options.m_outputPath) : nullptr,
                     passThrough, passThrough ? &printer : nullptr);
    if (!dc) {
        SetPrintStatus(PRINT_STATUS_NO_PRINTER);
        ReportPrintError();
        return FALSE;
    }
    BOOL printed = FALSE;
    try {
        printed = PrintLoop(dc, list.get(), copies, nullptr, printer);
    } catch (CException* e) {
        // The framework's exceptions are caught by pointer and must be freed with Delete. The
        // message is shown here because an exception leaves PrintLoop without passing its own
        // report.
        e->Delete();
        SetPrintStatus(PRINT_STATUS_WRITE);
        ReportPrintError();
        EndPrinting(dc, printer);
        return FALSE;
    }
    // No report is needed on FALSE, as PrintLoop's failure path has already shown the message.
    EndPrinting(dc, printer);
    list->Clear();
    return printed;
}
