#include "media/ZuRectFitter.h"

#include <QtGlobal>

namespace {

QRectF fitInsideOrFill(const QRectF &p_source, const QRectF &p_target, bool p_fill, bool p_canGrow)
{
    const double sw = p_source.width();
    const double sh = p_source.height();
    const double tw = p_target.width();
    const double th = p_target.height();

    double w = (p_canGrow || tw < sw) ? tw : sw;
    double h = w / sw * sh;
    // Fit inside matches the height when the width-matched picture is too high; fill does
    // so unless it is, so an exact fit of the height is taken from the height as well.
    if ((h > th) != p_fill) {
        h = (p_canGrow || th < sh) ? th : sh;
        w = h / sh * sw;
    }
    return QRectF(p_target.x() + tw * 0.5 - w * 0.5, p_target.y() + th * 0.5 - h * 0.5, w, h);
}

double mean(double p_a, double p_b)
{
    return (p_a + p_b) * 0.5;
}

} // namespace

QRectF ZuRectFitter::fitRect(const QRectF &p_source, const QRectF &p_target, int p_kind, bool p_canGrow)
{
    switch (p_kind) {
    case FitStretch:
        return p_target;
    case FitInside:
        return fitInsideOrFill(p_source, p_target, false, p_canGrow);
    case FitFill:
        return fitInsideOrFill(p_source, p_target, true, p_canGrow);
    case FitMedium: {
        const QRectF inside = fitInsideOrFill(p_source, p_target, false, p_canGrow);
        const QRectF fill = fitInsideOrFill(p_source, p_target, true, p_canGrow);
        return QRectF(mean(inside.x(), fill.x()), mean(inside.y(), fill.y()),
                      mean(inside.width(), fill.width()), mean(inside.height(), fill.height()));
    }
    default:
        return p_source;
    }
}

QRect ZuRectFitter::fitRect(const QRect &p_source, const QRect &p_target, int p_kind, bool p_canGrow)
{
    // Widths in double: a target reaching towards INT_MAX must not overflow on the way.
    const auto toFloating = [](const QRect &r) {
        return QRectF(r.left(), r.top(), double(r.right()) - r.left() + 1.0,
                      double(r.bottom()) - r.top() + 1.0);
    };
    const QRectF target = toFloating(p_target);
    const QRectF fitted =
        p_kind == FitStretch ? target : fitRect(toFloating(p_source), target, p_kind, p_canGrow);
    return QRect(QPoint(qRound(fitted.x()), qRound(fitted.y())),
                 QPoint(qRound(fitted.x() + fitted.width()) - 1, qRound(fitted.y() + fitted.height()) - 1));
}
