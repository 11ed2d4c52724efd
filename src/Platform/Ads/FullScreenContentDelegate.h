#pragma once

#include "Utils/ErrorValue.h"

#include <QObject>

class FullScreenAd;

// Told what becomes of a full-screen ad once it is asked to present. Called on the main
// thread. Implemented by a QObject, which the ad holds weakly.
class FullScreenContentDelegate
{
public:
    virtual ~FullScreenContentDelegate() = default;
    virtual void adDidDismissFullScreenContent(FullScreenAd &ad) = 0;
    virtual void adDidFailToPresentFullScreenContent(FullScreenAd &ad, const ErrorValue &error) = 0;
};

#define FullScreenContentDelegate_iid "app.quivenda.FullScreenContentDelegate"
Q_DECLARE_INTERFACE(FullScreenContentDelegate, FullScreenContentDelegate_iid)
