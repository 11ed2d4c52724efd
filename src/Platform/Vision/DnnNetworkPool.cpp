/*
 * Lends each caller a network of its own, so inferences can run in parallel without sharing one.
 * take() hands out an idle network or parses a new one from the cached model bytes, and the
 * Lease's destructor puts it back through giveBack(). The mutex guards the idle list and the
 * single read of the file, but is not held while parsing or running. The pool must outlive its
 * leases, which point back to it.
 */
#include "DnnNetworkPool.h"

#include "ImageRequestHandler.h"

#include <QFile>

DnnNetworkPool::Lease::Lease(DnnNetworkPool &pool, std::unique_ptr<cv::dnn::Net> net)
    : m_pool(&pool), m_net(std::move(net))
{
}

DnnNetworkPool::Lease::~Lease()
{
    // A moved-from lease holds null, so moving one into the returned variant does not give the
    // network back twice.
    if (m_net)
        m_pool->giveBack(std::move(m_net));
}

DnnNetworkPool::DnnNetworkPool(QString path, QString description)
    : m_path(std::move(path)), m_description(std::move(description))
{
}

std::variant<DnnNetworkPool::Lease, ErrorValue> DnnNetworkPool::take()
{
    QByteArray model;
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            auto net = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(net));
        }
        if (!m_modelRead) {
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly))
                m_model = file.readAll();
            // Set even when the file does not open, so a missing model is not looked for again;
            // m_model then stays empty and each call reports modelUnavailable.
            m_modelRead = true;
        }
        // A QByteArray copy shares its data, so taking it under the lock is cheap and lets the
        // slow parsing run outside it.
        model = m_model;
    }
    auto error = [](ImageRequestHandler::ErrorCode code, const QString &message) {
        return ErrorValue{ImageRequestHandler::errorDomain, code, message};
    };
    if (model.isEmpty())
        return error(ImageRequestHandler::modelUnavailable,
                     QStringLiteral("The %1 is not part of this build.").arg(m_description));
    try {
        auto net = std::make_unique<cv::dnn::Net>(cv::dnn::readNetFromONNX(model.constData(), size_t(model.size())));
        if (net->empty())
            return error(ImageRequestHandler::modelUnreadable,
                         QStringLiteral("OpenCV could not read the %1.").arg(m_description));
        net->setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        net->setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        return Lease(*this, std::move(net));
    } catch (const cv::Exception &exception) {
        return error(ImageRequestHandler::modelUnreadable, QString::fromStdString(exception.what()));
    }
}

std::variant<std::vector<cv::Mat>, ErrorValue> DnnNetworkPool::forward(const cv::Mat &blob,
                                                                       const std::vector<cv::String> &outputNames)
{
    auto taken = take();
    if (auto *error = std::get_if<ErrorValue>(&taken))
        return *error;
    // A reference into taken, which holds the lease until the function returns: the network goes
    // back only after the outputs are cloned, and also when inference throws.
    auto &network = std::get<Lease>(taken);
    std::vector<cv::Mat> outputs;
    try {
        network.net().setInput(blob);
        network.net().forward(outputs, outputNames);
    } catch (const cv::Exception &exception) {
        return ErrorValue{ImageRequestHandler::errorDomain, ImageRequestHandler::inferenceFailed,
                          QString::fromStdString(exception.what())};
    }
    // The outputs live in the network's memory, which its next user writes over.
    for (auto &output : outputs)
        output = output.clone();
    return outputs;
}

void DnnNetworkPool::giveBack(std::unique_ptr<cv::dnn::Net> net)
{
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(net));
}

// Networks on loan are untouched and join the idle list later. The model's bytes stay cached, so
// the next load parses them without reading the file.
void DnnNetworkPool::releaseIdle()
{
    std::lock_guard lock(m_mutex);
    m_idle.clear();
}
