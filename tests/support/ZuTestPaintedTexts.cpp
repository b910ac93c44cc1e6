/*
 * Renders a widget onto a paint device whose engine draws nothing and records each text item with
 * its position mapped through the painter's transform. inside then keeps the texts that start
 * within the area.
 */
#include "tests/support/ZuTestPaintedTexts.h"

#include <climits>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QVector>
#include <QWidget>

namespace {

struct PaintedText
{
    QPointF position;
    QString text;
};

// Keeps the text items drawn through it and nothing else.
class TextEngine : public QPaintEngine
{
public:
    // Claims every feature, so QPainter hands it text items rather than falling back to emulation.
    TextEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &p_state) override
    {
        // Only the transform is tracked: it carries the painter's translation, so the recorded
        // positions are in the device's, and so the widget's, coordinates.
        if (p_state.state() & DirtyTransform) {
            m_transform = p_state.transform();
        }
    }
    void drawTextItem(const QPointF &p_position, const QTextItem &p_item) override
    {
        texts.append({m_transform.map(p_position), p_item.text()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}

    QVector<PaintedText> texts;

private:
    QTransform m_transform;
};

class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(const QSize &p_size) : m_size(p_size) {}
    // paintEngine is const, which is why the engine it hands out is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QVector<PaintedText> &texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric p_metric) const override
    {
        switch (p_metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres at 96 dpi, 25.4 mm per 96 pixels: 960 pixels make 254 mm.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        // Any other metric reads as 0.
        return 0;
    }

private:
    mutable TextEngine m_engine;
    QSize m_size;
};

} // namespace

QStringList ZuTestPaintedTexts::inside(QWidget *p_widget, const QRect &p_area)
{
    TextDevice device(p_widget->size());
    // Without DrawChildren only the widget's own painting reaches the device; the zero offset
    // leaves its coordinates unshifted.
    p_widget->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QStringList texts;
    for (const PaintedText &text : device.texts()) {
        // The position is rounded to whole pixels before the test.
        if (p_area.contains(text.position.toPoint())) {
            texts << text.text;
        }
    }
    return texts;
}
