/*
 * Paints the toolbar icons in code instead of loading images. MakeToolbarIcon asks Render for each
 * icon at two sizes, Render prepares a transparent pixmap and a scaled painter, and Draw paints
 * the shapes for the chosen icon. All coordinates lie on a 32 by 32 grid whatever the pixel size.
 * Later shapes cover earlier ones, and pen and brush stay set until changed, so the order of the
 * calls matters.
 */
#include "ui/kit/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

const QColor kBlue(38, 110, 190);
const QColor kGreen(46, 150, 60);
const QColor kRed(200, 45, 45);
const QColor kPaper(250, 250, 246);
const QColor kInk(70, 70, 70);

void DrawDocument(QPainter& p, const QRectF& r) {
    QPainterPath page;
    // The cut corner takes 30 percent of the width: 6 units on a page 20 wide.
    const qreal fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setPen(QPen(QColor(150, 150, 150), 1.2));
    // Text lines begin 2 units below the fold and stay clear of the bottom edge. The page at 4, 2
    // that is 20 by 26 gets lines at y 10, 14, 18 and 22.
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void DrawCircleSign(QPainter& p, const QColor& color, const QString& sign) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setBold(true);
    // The size is in grid units, so the painter's scale enlarges the sign along with the circle.
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, sign);
}

void Draw(QPainter& p, ToolbarIcon icon) {
    // A value without a case paints nothing and leaves the icon transparent.
    switch (icon) {
    case ToolbarIcon::SaveProject: {
        p.setPen(QPen(kBlue.darker(140), 1.5));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
        // Without this the inner rectangles would get the blue outline too.
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawRect(QRectF(8, 4, 16, 10));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setBrush(kPaper);
        p.drawRect(QRectF(18, 21, 3, 6));
        break;
    }
    case ToolbarIcon::CheckSyntax: {
        DrawDocument(p, QRectF(4, 2, 20, 26));
        p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(13, 21), QPointF(19, 27), QPointF(29, 12)}));
        break;
    }
    case ToolbarIcon::Synonyms: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(255, 236, 170));
        p.drawRoundedRect(QRectF(2, 4, 18, 16), 3, 3);
        p.setBrush(QColor(190, 225, 255));
        // Covers the lower right corner of the first box, which is why the first letter is centred
        // in a smaller area at the upper left.
        p.drawRoundedRect(QRectF(12, 12, 18, 16), 3, 3);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(12);
        p.setFont(font);
        p.drawText(QRectF(2, 4, 12, 12), Qt::AlignCenter, QStringLiteral("А"));
        p.drawText(QRectF(14, 14, 16, 14), Qt::AlignCenter, QStringLiteral("Б"));
        break;
    }
    case ToolbarIcon::Generate: {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setBrush(Qt::white);
        // The corners average to 16, 16, so the triangle's centre of mass sits at the centre of
        // the circle.
        p.drawPolygon(QPolygonF({QPointF(12, 8), QPointF(24, 16), QPointF(12, 24)}));
        break;
    }
    case ToolbarIcon::About:
        DrawCircleSign(p, kBlue, QStringLiteral("i"));
        break;
    case ToolbarIcon::Help:
        DrawCircleSign(p, kBlue.lighter(115), QStringLiteral("?"));
        break;
    case ToolbarIcon::Uniqueness:
        DrawCircleSign(p, QColor(0x2e, 0x8b, 0x57), QStringLiteral("%"));
        break;
    case ToolbarIcon::DeleteSimilar: {
        DrawDocument(p, QRectF(2, 2, 17, 22));
        DrawDocument(p, QRectF(9, 7, 17, 22));
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(29, 29));
        p.drawLine(QPointF(29, 19), QPointF(19, 29));
        break;
    }
    case ToolbarIcon::Shuffle: {
        QPen pen(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        // drawPath fills as well as strokes, so the brush must be off for the curves to stay plain
        // lines.
        p.setBrush(Qt::NoBrush);
        QPainterPath a;
        a.moveTo(3, 9);
        // The two curves mirror each other about y = 16 and cross there, near x = 15.
        a.cubicTo(15, 9, 15, 23, 25, 23);
        QPainterPath b;
        b.moveTo(3, 23);
        b.cubicTo(15, 23, 15, 9, 25, 9);
        p.drawPath(a);
        p.drawPath(b);
        // The arrowheads are filled without an outline, since the wide round pen would swell them.
        // Their bases at x = 23 cover the curve ends at x = 25.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(23, 4), QPointF(30, 9), QPointF(23, 14)}));
        p.drawPolygon(QPolygonF({QPointF(23, 18), QPointF(30, 23), QPointF(23, 28)}));
        break;
    }
    case ToolbarIcon::Stop: {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees gives the octagon flat sides at the top, bottom, left and
            // right; starting at 0 would stand it on a corner.
            const qreal angle = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
            octagon << QPointF(16 + 14.5 * std::cos(angle), 16 + 14.5 * std::sin(angle));
        }
        p.drawPolygon(octagon);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 10, 12, 12));
        break;
    }
    }
}

QPixmap Render(ToolbarIcon icon, int scale) {
    QPixmap pixmap(32 * scale, 32 * scale);
    // A new pixmap's contents are undefined, so it is cleared before any painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    Draw(painter, icon);
    return pixmap;
}

} // namespace

QIcon MakeToolbarIcon(ToolbarIcon icon) {
    QIcon result;
    result.addPixmap(Render(icon, 1));
    QPixmap large = Render(icon, 2);
    // Makes the 64 pixel image count as 32 by 32 on high-density screens. It is set after
    // rendering, because a painter opened on a pixmap with ratio 2 would apply that factor on top
    // of Render's own scale.
    large.setDevicePixelRatio(2);
    result.addPixmap(large);
    return result;
}
