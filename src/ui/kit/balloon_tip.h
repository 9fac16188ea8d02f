#pragma once
// A one-time hint in a balloon: a small frameless window with a pointer to
// the place it talks about. It stays while the user reads on and types
// (a hint often shows in answer to a key) and closes when clicked or after
// a few seconds.

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class CBalloonTip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CBalloonTip)

public:
    // Shows `text` with the balloon's pointer at `globalPoint`. A balloon
    // already shown is replaced.
    static CBalloonTip* ShowAt(QWidget* owner, const QPoint& globalPoint, const QString& text);
    // The balloon on screen, if any.
    static CBalloonTip* Current();

    QString Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CBalloonTip(QWidget* owner, const QString& text);
    void PlaceAt(const QPoint& globalPoint);
    QPainterPath Outline() const;

    static inline QPointer<CBalloonTip> s_current;
    QString m_text;
    QRect m_bubble;
    bool m_pointerUp = true;
    int m_pointerX = 20;
};
