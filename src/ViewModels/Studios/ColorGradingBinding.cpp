/*
 * Passes the fields of a session project's colour grading through two templates, read() and
 * write(), which take a pointer to the field. No value is cached: a getter reads the session's
 * current project, and a setter hands the session a changed copy. write() emits nothing itself;
 * gradingChanged comes from the session's projectChanged and covers all fields at once.
 */
#include "ViewModels/Studios/ColorGradingBinding.h"

#include "ViewModels/VideoEditorViewModel.h"

ColorGradingBinding::ColorGradingBinding(QObject *parent) : QObject(parent) {}

void ColorGradingBinding::setSession(VideoEditorViewModel *session)
{
    if (m_session == session)
        return;
    // Cuts both connections to the old session, which would otherwise go on triggering
    // gradingChanged here.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session) {
        connect(m_session, &VideoEditorViewModel::projectChanged, this, &ColorGradingBinding::gradingChanged);
        // A session that goes away leaves the binding reading defaults, so say so.
        connect(m_session, &QObject::destroyed, this, &ColorGradingBinding::gradingChanged);
    }
    // Emitted once m_session is set, so handlers read the new session. The second signal is needed
    // because the new session's grading may differ.
    emit sessionChanged();
    emit gradingChanged();
}

template<typename T>
T ColorGradingBinding::read(T ColorGradingModel::*field) const
{
    // The QPointer is already null when destroyed() is emitted, so a getter called from that
    // signal takes this branch.
    if (!m_session) {
        static const ColorGradingModel defaults;
        return defaults.*field;
    }
    return m_session->project().colorGrading.*field;
}

template<typename T>
void ColorGradingBinding::write(T ColorGradingModel::*field, const T &value)
{
    // Also ends the round trip when a control writes back the value it has just been given.
    if (!m_session || m_session->project().colorGrading.*field == value)
        return;
    // Copying the whole project keeps its other fields as they were.
    ProjectItem changed = m_session->project();
    changed.colorGrading.*field = value;
    m_session->setProject(changed);
}

double ColorGradingBinding::brightness() const { return read(&ColorGradingModel::brightness); }
void ColorGradingBinding::setBrightness(double value) { write(&ColorGradingModel::brightness, value); }
double ColorGradingBinding::contrast() const { return read(&ColorGradingModel::contrast); }
void ColorGradingBinding::setContrast(double value) { write(&ColorGradingModel::contrast, value); }
double ColorGradingBinding::saturation() const { return read(&ColorGradingModel::saturation); }
void ColorGradingBinding::setSaturation(double value) { write(&ColorGradingModel::saturation, value); }
double ColorGradingBinding::warmth() const { return read(&ColorGradingModel::warmth); }
void ColorGradingBinding::setWarmth(double value) { write(&ColorGradingModel::warmth, value); }
double ColorGradingBinding::vignette() const { return read(&ColorGradingModel::vignette); }
void ColorGradingBinding::setVignette(double value) { write(&ColorGradingModel::vignette, value); }
QString ColorGradingBinding::activeLutFilter() const { return read(&ColorGradingModel::activeLutFilter); }
void ColorGradingBinding::setActiveLutFilter(const QString &name) { write(&ColorGradingModel::activeLutFilter, name); }
