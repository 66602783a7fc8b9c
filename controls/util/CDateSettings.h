// The user's date conventions (WIN.INI section "Intl"), compiled once into
// the printf-style patterns that every CDate text goes through.
#pragma once

#include "platform/core/WinTypes.h"

class CDateSettings {
public:
    // Field orders of the pictures: the letter that comes first.
    enum { ORDER_DAY_FIRST = 0, ORDER_YEAR_FIRST = 1, ORDER_MONTH_FIRST = 2 };

    CDateSettings();

    // The process-wide settings; read from WIN.INI on first use.
    static CDateSettings& Get();

    // Reads "sDate", "sShortDate" and "sLongDate" from WIN.INI.
    void ReadIntl();
    // Takes those three values (a null or empty text takes its default).
    void ReadIntl(LPCTSTR sDate, LPCTSTR sShortDate, LPCTSTR sLongDate);
    // Compiles both pictures with the current separator; a picture that
    // cannot be used is replaced by its default.
    void ParsePatterns(LPCTSTR shortPicture, LPCTSTR longPicture);

    char m_szSeparator[2];
    char m_szShortYear[20];
    char m_szShortNoYear[20];
    char m_szLongYear[25];
    char m_szLongNoYear[25];
    int m_nLongMonthWidth;
    BOOL m_bShortYear4;
    BOOL m_bLongYear4;
    BOOL m_bWeekdayAbbrev;
    int m_nShortOrder;
    int m_nLongOrder;

private:
    void Reset();
    bool CompileShort(const char* picture);
    bool CompileLong(const char* picture);
};
