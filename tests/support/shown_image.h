#pragma once
// What a widget shows on the screen now, read from its window's backing
// store (QWidget::grab() would paint it anew and hide a view that lags its
// data), and the same widget painted afresh.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

inline QImage ShownImage(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage FreshImage(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
