#pragma once

#include <QImage>
#include <QSize>

// What a frame grabber reported last, and how often it reported.
struct ZuGrabResult
{
    // Takes one report; the image belongs to the receiver and is dropped here.
    void take(bool p_success, QImage *p_image, void *p_userData = nullptr)
    {
        ++count;
        success = p_success;
        size = p_image ? p_image->size() : QSize();
        userData = p_userData;
        delete p_image;
    }

    int count = 0;
    bool success = false;
    QSize size;
    void *userData = nullptr;
};
