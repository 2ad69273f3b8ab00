#pragma once
// The first window of the MDI area: a local welcome page, zoomable with
// Ctrl and the mouse wheel.

#include "MdiChild.h"

#include <QWebView>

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

    MyWebView* view() const { return m_webView; }
    // Where the page comes from: the program's resources first, then the
    // copy beside the executable.
    static QUrl primaryUrl();
    static QUrl fallbackUrl();

public slots:
    void on_webView_loadFinished(bool ok);
    void on_linkClicked(const QUrl& url);

private:
    MyWebView* m_webView;
    bool m_fallbackTried = false;
};
