#pragma once

#include "Models/ColorGradingModel.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

// A two-way binding to the colour grading of an editing session's project, for the
// colour grading studio's panels. Reading follows the session's published project; a
// write replaces the session's project with a copy whose grading has the new value,
// without recording it for undo. A write of the value already there changes nothing.
// Only the fields the studio's controls edit are offered.
//
//   ColorGradingBinding { id: grading; session: viewModel }
//   SliderRow { value: grading.brightness; onMoved: value => grading.brightness = value }
class ColorGradingBinding : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoEditorViewModel *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness NOTIFY gradingChanged)
    Q_PROPERTY(double contrast READ contrast WRITE setContrast NOTIFY gradingChanged)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation NOTIFY gradingChanged)
    Q_PROPERTY(double warmth READ warmth WRITE setWarmth NOTIFY gradingChanged)
    Q_PROPERTY(double vignette READ vignette WRITE setVignette NOTIFY gradingChanged)
    Q_PROPERTY(QString activeLutFilter READ activeLutFilter WRITE setActiveLutFilter NOTIFY gradingChanged)

public:
    explicit ColorGradingBinding(QObject *parent = nullptr);

    VideoEditorViewModel *session() const { return m_session; }
    void setSession(VideoEditorViewModel *session);

    // Without a session every value reads as the default grading's and writes do nothing.
    double brightness() const;
    void setBrightness(double value);
    double contrast() const;
    void setContrast(double value);
    double saturation() const;
    void setSaturation(double value);
    double warmth() const;
    void setWarmth(double value);
    double vignette() const;
    void setVignette(double value);
    QString activeLutFilter() const;
    void setActiveLutFilter(const QString &name);

signals:
    void sessionChanged();
    void gradingChanged();

private:
    template<typename T>
    T read(T ColorGradingModel::*field) const;
    template<typename T>
    void write(T ColorGradingModel::*field, const T &value);

    QPointer<VideoEditorViewModel> m_session;
};
