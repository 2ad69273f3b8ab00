#pragma once
// The first window of the MDI area: a local welcome page, zoomable with
// Ctrl and the mouse wheel. Where the address space cannot hold the web
// engine (widgets/WebEngineRoom.h), the same page as plain text, saying why.

#include "MdiChild.h"

#include <QWebView>

class QTextBrowser;

class MyWebView : public QWebView
{
    Q_OBJECT
public:
    explicit MyWebView(QWidget* parent = nullptr);

    double zoom() const { return m_zoomFactor; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double m_zoomFactor = 1.0;
};

class MdiChildStartPage : public MdiChild
{
    Q_OBJECT
public:
    MdiChildStartPage();

    ~MdiChildStartPage() override;

    // The web view; null on the plain page.
    MyWebView* view() const { return m_webView; }
    // The plain page; null where the web view shows.
    QTextBrowser* plainPage() const { return m_plainPage; }
    // Where the page comes from: the program's resources first, then the
    // copy beside the executable.
    static QUrl primaryUrl();
    static QUrl fallbackUrl();

public slots:
    void on_webView_loadFinished(bool ok);
    void on_linkClicked(const QUrl& url);

private:
    void makeWebView();
    void makePlainPage();

    MyWebView* m_webView = nullptr;
    QTextBrowser* m_plainPage = nullptr;
    bool m_fallbackTried = false;
};
