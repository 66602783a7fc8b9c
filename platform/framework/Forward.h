// The framework's classes that many of its headers name without needing
// their definitions: they refer to each other (a frame to its views, a view
// to its document, a document to its template) more than they include each
// other.
#pragma once

class CCmdTarget;
class CCmdUI;
class CDataExchange;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
class CWnd;
struct CPrintPreviewState;
