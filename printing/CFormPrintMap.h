// The print record of one form page entry: loads the page's layout and row
// maps from the print resource file, fetches every value from the content
// module, has the print module shape it, and places it as text lines with
// attribute bytes (type 1), as positioned runs of a laser form drawn on the
// device (type 2), or as printer text (type 3).  It also answers the print
// module's row-value question while the page is laid out, and loads pages of
// print-form files and laser forms of the print resource file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/CPrintModule.h"
#include "printing/CLinesPrintRecord.h"
#include "printing/CPrintRowSource.h"
#include "printing/FormLayoutEntry.h"
#include "printing/PclRecord.h"
#include "printing/PclRecordSink.h"
#include "printing/PrintDataError.h"

class CFormPrintMap : public CLinesPrintRecord, public PclRecordSink, public CPrintRowSource {
public:
    static constexpr size_t kTitleLength = 49;

    explicit CFormPrintMap(CFormModule* holder) : CLinesPrintRecord(holder) {}
    ~CFormPrintMap() override { Reset(); }

    int Load(WORD type, const char* layoutName, const char* laserName, WORD form, BYTE copy,
             WORD targetForm, BYTE targetCopy, WORD startLine, WORD flags);
    // Loads row map n ("MAP" + n) into the value table.
    int LoadMap(WORD n);
    int LoadPrintFormPage(WORD type, const char* name, WORD page, WORD startLine, WORD flags);
    void Reset();

    void GetRowValue(char* out, DWORD size, PrintFieldRecord* request) override;
    int EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) override;

    void GetRun(char* out, BYTE info[kRunInfoSize], WORD n) override;
    void GetPrinterText(char* out) override;
    size_t GetPrinterTextLength() override;

    // Why the last load failed.
    const PrintDataError& LastError() const { return m_error; }
    size_t RunCount() const { return m_runs.size(); }
    const std::string& PrinterText() const { return m_printerText; }
    // What the page renderers ask the print module with: the family code,
    // the 8-character form name and the form (or print-form page) number.
    const char* GetFamily() const { return Family(); }
    const char* GetFormName() const { return m_laserName.c_str(); }

protected:
    // Reads an entry of the print resource file whole; tests and the fuzz
    // targets serve entries of their own.
    virtual bool ReadEntry(const std::string& name, std::string& out);
    virtual bool OpenResources();
    virtual void CloseResources();

private:
    struct Run {
        PclRecord description;
        std::string text;
    };
    struct RowValue {
        ValueAddress address;
        WORD decimals;
        WORD mapId;
        WORD row;
        WORD column;
    };

    bool Fail(const std::string& cause, size_t offset = 0);
    void PrepareCopyLists(const std::vector<PrintCopyList>& lists);
    std::string FieldValue(PrintFieldRecord field, WORD* fontKind);
    bool BuildTextPage();
    bool BuildPrinterText();
    bool BuildRuns();
    bool InterpretLaserForm(const BYTE* data, size_t size);
    void AddRun(const PclRecord& description, const std::string& text);
    long long RowNumber(const RowValue& entry) const;
    const char* Family() const;

    std::string m_layoutName;
    std::string m_laserName;
    WORD m_targetForm = 0;
    BYTE m_targetCopy = 0;
    bool m_resourcesOpen = false;
    std::vector<Run> m_runs;
    std::vector<RowValue> m_values;
    std::string m_printerText;
    FormLayoutEntry m_layout;
    std::vector<ValueAddress> m_rows;
    PrintDataError m_error;
};
