// The modeless dialog shown while a run prints: a six-frame animation off
// the program's animation timer, the record being printed, and Cancel,
// which sets the engine's abort flag.
#pragma once

#include "platform/framework/CDialog.h"
#include "platform/gdi/CBitmap.h"

class CAnimTimer;
class CBMPLibrary;

class CPrintProgressDlg : public CDialog {
public:
    static constexpr UINT IDD = 320;
    static constexpr int IDC_TEXT = 1055;
    static constexpr WORD kAnimationId = 1;
    static constexpr int kFrames = 6;
    static constexpr int kFrameX = 16;
    static constexpr int kFrameY = 16;

    explicit CPrintProgressDlg(CWnd* pParent = nullptr);
    ~CPrintProgressDlg() override;

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd);
    // Where the pictures and the timer come from; by default the shell's.
    void SetServices(const CBMPLibrary* bitmaps, CAnimTimer* timer);
    int GetFrame() const { return m_nFrame; }
    BOOL HasAnimation() const { return m_bitmap.GetSafeHandle() != nullptr; }
    // The frame's strip size (the whole prepared bitmap).
    SIZE GetStripSize() const { return m_strip; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Enter left over from the dialog that started the run neither ends
    // nor cancels it.
    void OnOK() override {}
    void OnDestroy() override;
    afx_msg LRESULT OnAnimationTick(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void PrepareAnimation();
    void DrawFrame();
    void StopAnimation();

    int m_nFrame = 1;
    CBitmap m_bitmap;
    SIZE m_strip{0, 0};
    BOOL m_bRegistered = FALSE;
    BOOL m_bServicesSet = FALSE;
    const CBMPLibrary* m_pBitmaps = nullptr;
    CAnimTimer* m_pTimer = nullptr;
};
