/*
 * Disables the layout for the batch's lifetime. Only a batch that found the layout enabled
 * re-enables and activates it, so nested batches leave the final placement to the outermost one.
 */
#include "widgets/ZuLayoutBatch.h"

#include <QLayout>

ZuLayoutBatch::ZuLayoutBatch(QLayout *p_layout) : m_layout(p_layout), m_outermost(p_layout->isEnabled())
{
    m_layout->setEnabled(false);
}

ZuLayoutBatch::~ZuLayoutBatch()
{
    if (m_outermost) {
        m_layout->setEnabled(true);
        m_layout->activate();
    }
}
