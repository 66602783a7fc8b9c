// Questions answered from the screen layout: links (numbered from 1 by the
// changes of target among the parts of <A and <POPUP links), their focus
// and visited colour, anchors, and the heights of the content and of a
// pop-up section.
#include <cstring>

#include "pages/CHTMLPage.h"
#include "pages/HTMLFontWord.h"
#include "platform/core/CStringList.h"

namespace {

bool IsLinkKind(BYTE kind) {
    return kind == HTML_LINK_ANCHOR || kind == HTML_LINK_POPUP;
}

// The length is compared first, because text is a slice with its own length and need not end in a
// zero. The slice "abc" of "abcdef" with length 3 matches the name "abc" and not "abcd". A null
// name matches nothing.
bool SameName(const char* text, int length, LPCTSTR name) {
    return name && static_cast<int>(std::strlen(name)) == length &&
           std::strncmp(text, name, static_cast<size_t>(length)) == 0;
}

} // namespace

// Targets are compared as pointers, not as text, so it is the place a target is stored that tells
// links apart. Link parts whose targets point to A, A, B, A get the numbers 1, 1, 2, 3. Section
// parts between them are skipped and do not start a new link. The same counting rule is written
// out in CountLinks, ForLinkParts and HitTestLink, and all four must change together or the link
// numbers stop agreeing.
int CHTMLPage::LinkOfPart(size_t part) const {
    int number = 0;
    const char* previous = nullptr;
    for (size_t i = 0; i < m_links.size() && i <= part; ++i) {
        if (!IsLinkKind(m_links[i].kind))
            continue;
        if (m_links[i].target != previous) {
            ++number;
            previous = m_links[i].target;
        }
    }
    // A part of another kind has no number and gives 0. The index must lie within m_links, since
    // it is read here without the loop's bound.
    return IsLinkKind(m_links[part].kind) ? number : 0;
}

int CHTMLPage::CountLinks() const {
    int number = 0;
    const char* previous = nullptr;
    for (const HTMLLinkPart& part : m_links) {
        if (IsLinkKind(part.kind) && part.target != previous) {
            ++number;
            previous = part.target;
        }
    }
    return number;
}

// Calls f(part) for each part of link n.
template <typename F> static void ForLinkParts(const std::vector<HTMLLinkPart>& links, int n, F f) {
    int number = 0;
    const char* previous = nullptr;
    for (size_t i = 0; i < links.size(); ++i) {
        const HTMLLinkPart& part = links[i];
        if (!IsLinkKind(part.kind))
            continue;
        if (part.target != previous) {
            ++number;
            previous = part.target;
            // Numbers only rise, so nothing after this point can belong to link n. A number past
            // the last link ends the loop without a call to f.
            if (number > n)
                return;
        }
        if (number == n)
            f(i);
    }
}

// The point is in layout coordinates, as the item rectangles are. The first part that contains it
// decides, and 0 means no link.
int CHTMLPage::HitTestLink(int x, int y) const {
    const CPoint point(x, y);
    int number = 0;
    const char* previous = nullptr;
    for (const HTMLLinkPart& part : m_links) {
        if (!IsLinkKind(part.kind))
            continue;
        if (part.target != previous) {
            ++number;
            previous = part.target;
        }
        // Item numbers in a part count from 1 and 0 means none, hence the test before and the
        // subtraction inside the index.
        if (part.textItem > 0 &&
            m_screenItems[static_cast<size_t>(part.textItem - 1)].rect.PtInRect(point))
            return number;
        if (part.imageItem > 0 &&
            m_screenImages[static_cast<size_t>(part.imageItem - 1)].rect.PtInRect(point))
            return number;
    }
    return 0;
}

BOOL CHTMLPage::GetLinkTarget(int link, CString& out) const {
    out.Empty();
    BOOL found = FALSE;
    // All parts of a link share one target pointer, so the first part supplies the text. f cannot
    // stop the walk, which is why found guards the later calls. For an unknown link out stays
    // empty.
    ForLinkParts(m_links, link, [&](size_t i) {
        if (!found)
            out = CString(m_links[i].target, m_links[i].targetLength);
        found = TRUE;
    });
    return found;
}

BOOL CHTMLPage::IsPopupLink(int link) const {
    BOOL popup = FALSE;
    bool first = true;
    ForLinkParts(m_links, link, [&](size_t i) {
        if (first)
            popup = m_links[i].kind == HTML_LINK_POPUP;
        first = false;
    });
    return popup;
}

// Joins the rectangles of all the link's parts, so a link broken over two lines gets one box
// around both. Parts at (100,0,200,20) and (0,20,50,40) give (0,0,200,40), then (-2,-2,202,42)
// after the inflation.
BOOL CHTMLPage::GetLinkRect(int link, CRect& out) const {
    out.SetRectEmpty();
    ForLinkParts(m_links, link, [&](size_t i) {
        const HTMLLinkPart& part = m_links[i];
        CRect r;
        if (part.textItem > 0)
            r = m_screenItems[static_cast<size_t>(part.textItem - 1)].rect;
        else if (part.imageItem > 0)
            r = m_screenImages[static_cast<size_t>(part.imageItem - 1)].rect;
        else
            return;
        if (out.IsRectEmpty())
            out = r;
        else
            out.UnionRect(&out, &r);
    });
    if (out.IsRectEmpty())
        return FALSE;
    // The same two pixels as the focus frame in DrawItems, so the result covers the frame as well.
    out.InflateRect(2, 2);
    return TRUE;
}

// Turning the focus on clears bit 1 everywhere first, so one link at most holds it. Turning it off
// touches the given link alone, and link 0 clears every part whatever the value of on.
void CHTMLPage::SetLinkFocus(int link, BOOL on) {
    if (on || link == 0) {
        for (HTMLLinkPart& part : m_links)
            part.flags &= static_cast<BYTE>(~1);
    }
    if (link == 0)
        return;
    ForLinkParts(m_links, link, [&](size_t i) {
        if (on)
            m_links[i].flags |= 1;
        else
            m_links[i].flags &= static_cast<BYTE>(~1);
    });
}

// Takes an item number counted from 1 and gives an index into m_links, or -1. Section parts carry
// item numbers too, so the kind test keeps them from answering for a link.
int CHTMLPage::FirstLinkPartOfText(int item) const {
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (IsLinkKind(m_links[i].kind) && m_links[i].textItem == item)
            return static_cast<int>(i);
    }
    return -1;
}

int CHTMLPage::FirstLinkPartOfImage(int item) const {
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (IsLinkKind(m_links[i].kind) && m_links[i].imageItem == item)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CHTMLPage::IsTextItemFocused(int item) const {
    const int part = FirstLinkPartOfText(item);
    return part >= 0 && (m_links[static_cast<size_t>(part)].flags & 1);
}

BOOL CHTMLPage::IsImageItemFocused(int item) const {
    const int part = FirstLinkPartOfImage(item);
    return part >= 0 && (m_links[static_cast<size_t>(part)].flags & 1);
}

BOOL CHTMLPage::IsVisitedLink(const char* target, int length) const {
    CStringList* visited = GetVisitedLinks();
    if (!visited || !target)
        return FALSE;
    for (POSITION pos = visited->GetHeadPosition(); pos;) {
        const CString& entry = visited->GetNext(pos);
        if (entry.GetLength() == length &&
            std::strncmp(entry.GetString(), target, static_cast<size_t>(length)) == 0)
            return TRUE;
    }
    return FALSE;
}

// Recolours the link's text items in the screen layout and records the target once, by way of the
// first part. An item that is already purple is left alone, and as a first part it adds no second
// entry to the list.
void CHTMLPage::MarkLinkVisited(int link) {
    bool first = true;
    ForLinkParts(m_links, link, [&](size_t i) {
        const HTMLLinkPart& part = m_links[i];
        const bool isFirst = first;
        first = false;
        if (part.textItem == 0)
            return;
        HTMLTextItem& item = m_screenItems[static_cast<size_t>(part.textItem - 1)];
        if (HTMLFontColor(item.fontWord) == HTML_COLOR_PURPLE)
            return;
        item.fontWord = WithHTMLFontColor(item.fontWord, HTML_COLOR_PURPLE);
        if (!isFirst)
            return;
        CStringList* visited = GetVisitedLinks();
        if (!visited)
            return;
        visited->AddTail(CString(part.target, part.targetLength));
        // New targets go to the tail, so the oldest leave from the head: a 51st entry pushes out
        // the first.
        while (visited->GetCount() > 50)
            visited->RemoveHead();
    });
}

// With duplicate names the first anchor wins. On FALSE the caller's point is left as it was.
BOOL CHTMLPage::FindAnchor(LPCTSTR name, CPoint& out) const {
    for (const HTMLAnchor& anchor : m_anchors) {
        if (SameName(anchor.name, anchor.nameLength, name)) {
            out = CPoint(anchor.x, anchor.y);
            return TRUE;
        }
    }
    return FALSE;
}

int CHTMLPage::GetContentHeight() const {
    int bottom = 0;
    for (const HTMLTextItem& item : m_screenItems)
        bottom = std::max(bottom, static_cast<int>(item.rect.bottom));
    for (const HTMLImageItem& item : m_screenImages)
        bottom = std::max(bottom, static_cast<int>(item.rect.bottom));
    return bottom;
}

// The flag, not an emptiness test, marks the first rectangle. Together with the plain minimum and
// maximum this lets an item of zero width or height still widen the result, where UnionRect would
// ignore it.
static CRect SectionRect(const CHTMLPage& page, LPCTSTR section) {
    CRect out;
    bool any = false;
    for (const HTMLLinkPart& part : page.GetLinkParts()) {
        if (part.kind != HTML_LINK_SECTION || !SameName(part.target, part.targetLength, section))
            continue;
        CRect r;
        if (part.textItem > 0)
            r = page.GetTextItems(FALSE)[static_cast<size_t>(part.textItem - 1)].rect;
        else if (part.imageItem > 0)
            r = page.GetImageItems(FALSE)[static_cast<size_t>(part.imageItem - 1)].rect;
        else
            continue;
        if (!any)
            out = r;
        else {
            out.left = std::min(out.left, r.left);
            out.top = std::min(out.top, r.top);
            out.right = std::max(out.right, r.right);
            out.bottom = std::max(out.bottom, r.bottom);
        }
        any = true;
    }
    return out;
}

// The height of the section alone, not its distance from the page top: items from 300 down to 420
// give 120.
int CHTMLPage::GetPopupHeight(LPCTSTR section) const {
    return SectionRect(*this, section).Height();
}

CRect CHTMLPage::GetSectionRect(LPCTSTR section) const {
    return SectionRect(*this, section);
}
