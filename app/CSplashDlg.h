// The splash window (dialog template 168): the picture "SPLASH" from the
// bitmap library, top-most and centred on the screen, shown while the
// program starts.  The picture's transparent colour lets the window's own
// face show.  Without the picture there is no splash and the start goes on.
#pragma once

#include "controls/CBMPImage.h"
#include "platform/framework/CDialog.h"

class CBMPLibrary;

class CSplashDlg : public CDialog {
public:
    static constexpr UINT IDD = 168;
    static constexpr const char* kPicture = "SPLASH";
    // The picture's colour that never shows.
    static constexpr COLORREF kTransparent = RGB(255, 0, 255);

    CSplashDlg() : CDialog(IDD) {}

    // FALSE (and no window) when the picture cannot be loaded.
    BOOL Create(const CBMPLibrary& library);
    const CBMPImage& GetImage() const { return m_image; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override {}

private:
    const CBMPLibrary* m_library = nullptr;
    CBMPImage m_image;
};
