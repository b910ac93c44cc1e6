#pragma once

class QLayout;

// Holds a layout still while many widgets are inserted into it and shown: a widget shown
// into an enabled layout makes the layout place every item at once, which turns inserting
// many widgets quadratic. The outermost batch of a layout places all items once when it
// ends, before anything is painted.
class ZuLayoutBatch
{
public:
    explicit ZuLayoutBatch(QLayout *p_layout);
    ~ZuLayoutBatch();
    ZuLayoutBatch(const ZuLayoutBatch &) = delete;
    ZuLayoutBatch &operator=(const ZuLayoutBatch &) = delete;

private:
    QLayout *m_layout;
    bool m_outermost;
};
