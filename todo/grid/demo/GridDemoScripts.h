// The grid demo's scripted sessions, run headless by the demo and by its
// tests: typing in place with masks, lists and spins; a copy and paste
// round trip; find and replace; printing to PDF.  Each drives the demo as a
// user would, through keys and clicks on the virtual screen, and answers
// an empty string when everything came out as it should, else what did not.
#pragma once

#include <string>

class CGridDemoFrame;

class CGridDemoScripts {
public:
    explicit CGridDemoScripts(CGridDemoFrame& frame) : m_frame(frame) {}

    std::string Editing();
    std::string CopyAndPaste();
    std::string FindAndReplace();
    // Prints the first 100 rows to the PDF printer writing into `folder`;
    // `pdf` gets the file made.
    std::string PrintToPdf(const std::string& folder, std::string& pdf);

private:
    void ClickCell(int col, int row, int modifiers = 0, int dx = 30);
    // Scrolls the grid so the cell is wholly in view.
    void ShowCell(int col, int row);
    void Key(unsigned vk, int modifiers = 0);
    void Type(const std::string& text);
    std::string Text(int col, int row);

    CGridDemoFrame& m_frame;
};
