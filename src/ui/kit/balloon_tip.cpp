/*
 * Shows a short text in a speech-bubble window that points at a screen position. ShowAt closes the
 * previous balloon, sizes a new one from its text, places it and only then shows it. Placement
 * decides the pointer's side and offset, and the one outline computed from them serves as both
 * window mask and painted shape. The balloon deletes itself on closing, by click or timer, which
 * also clears the shared pointer to it.
 */
#include "ui/kit/balloon_tip.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kPointerHeight = 10;
constexpr int kPadding = 10;
constexpr int kShownMs = 8000;
} // namespace

CBalloonTip::CBalloonTip(QWidget* owner, const QString& text)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_text(text) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize textSize = fontMetrics().size(0, text);
    m_bubble = QRect(0, 0, textSize.width() + 2 * kPadding, textSize.height() + 2 * kPadding);
    resize(m_bubble.width() + 1, m_bubble.height() + kPointerHeight + 1);
    // The timer is tied to the balloon, so it lapses if a click destroys the balloon first.
    QTimer::singleShot(kShownMs, this, &QWidget::close);
}

CBalloonTip* CBalloonTip::Current() {
    return s_current.data();
}

CBalloonTip* CBalloonTip::ShowAt(QWidget* owner, const QPoint& globalPoint, const QString& text) {
    if (s_current)
        s_current->close();
    auto* tip = new CBalloonTip(owner, text);
    tip->PlaceAt(globalPoint);
    tip->show();
    s_current = tip;
    return tip;
}

void CBalloonTip::PlaceAt(const QPoint& globalPoint) {
    QRect available(0, 0, 1 << 16, 1 << 16);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPoint))
        available = screen->availableGeometry();
    // Below the point with the pointer up, unless that leaves the screen.
    m_pointerUp = globalPoint.y() + height() <= available.bottom();
    int left = globalPoint.x() - 20;
    // The inner max keeps the upper bound from falling below the lower one when the balloon is
    // wider than the screen, as std::clamp requires.
    left =
        std::clamp(left, available.left(), std::max(available.left(), available.right() - width()));
    // The pointer follows the point after the shift: with right edge 1919 and width 121, a point
    // at x 1900 gives left 1798 and pointer 102.
    m_pointerX = std::clamp(globalPoint.x() - left, 12, width() - 12);
    const int top = m_pointerUp ? globalPoint.y() : globalPoint.y() - height();
    m_bubble.moveTop(m_pointerUp ? kPointerHeight : 0);
    move(left, top);
    // A mask rather than a translucent window: the shape shows the same with
    // or without a compositing window manager.
    setMask(QRegion(Outline().toFillPolygon().toPolygon()));
}

QPainterPath CBalloonTip::Outline() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(m_bubble).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The pointer's base reaches slightly into the bubble, so the union is one outline without a
    // line between them.
    QPolygonF pointer;
    if (m_pointerUp)
        pointer << QPointF(m_pointerX - 8, kPointerHeight + 1) << QPointF(m_pointerX, 0.5)
                << QPointF(m_pointerX + 8, kPointerHeight + 1);
    else
        pointer << QPointF(m_pointerX - 8, m_bubble.bottom() - 1)
                << QPointF(m_pointerX, height() - 0.5)
                << QPointF(m_pointerX + 8, m_bubble.bottom() - 1);
    QPainterPath pointerPath;
    pointerPath.addPolygon(pointer);
    return path.united(pointerPath);
}

void CBalloonTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = Outline();
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(path);
    // Uses the same flags and padding as the measurement in the constructor, so the text fits its
    // bubble.
    painter.drawText(m_bubble.adjusted(kPadding, kPadding, -kPadding, -kPadding), 0, m_text);
}

void CBalloonTip::mousePressEvent(QMouseEvent*) {
    close();
}
