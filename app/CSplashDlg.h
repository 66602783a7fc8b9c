// The splash window: the picture "SPLASH" from the bitmap library, top-most
// and centred on the screen, shown while the program starts.  Without the
// picture there is no splash and the start goes on.
#pragma once

#include "controls/CBMPImage.h"
#include "platform/framework/CWnd.h"

class CBMPLibrary;

class CSplashDlg : public CWnd {
public:
    static constexpr const char* kPicture = "SPLASH";

    // FALSE (and no window) when the picture cannot be loaded.
    BOOL Create(const CBMPLibrary& library);
    const CBMPImage& GetImage() const { return m_image; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override {}

private:
    CBMPImage m_image;
};
