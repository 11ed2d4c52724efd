#pragma once

#include "Utils/ErrorValue.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <opencv2/dnn.hpp>
#include <variant>
#include <vector>

// Loaded OpenCV networks of one embedded ONNX model. One network must not run two
// inferences at once, so a call takes an idle one (or loads another, a few milliseconds)
// and gives it back afterwards: concurrent calls run side by side, and later calls find
// a warm network. The model's bytes are read once, on first use.
class DnnNetworkPool
{
public:
    // A network on loan; it goes back to the pool when the lease ends.
    class Lease
    {
    public:
        Lease(DnnNetworkPool &pool, std::unique_ptr<cv::dnn::Net> net);
        Lease(Lease &&) = default;
        ~Lease();
        cv::dnn::Net &net() { return *m_net; }

    private:
        DnnNetworkPool *m_pool;
        std::unique_ptr<cv::dnn::Net> m_net;
    };

    // `description` names the model in errors ("the person segmentation model").
    DnnNetworkPool(QString path, QString description);

    std::variant<Lease, ErrorValue> take();
    // One inference on a network of the pool: copies of the outputs named, in that order,
    // or the layer's error.
    std::variant<std::vector<cv::Mat>, ErrorValue> forward(const cv::Mat &blob, const std::vector<cv::String> &outputNames);
    // Drops the idle networks, so the next call loads the model again.
    void releaseIdle();

private:
    void giveBack(std::unique_ptr<cv::dnn::Net> net);

    const QString m_path;
    const QString m_description;
    std::mutex m_mutex;
    bool m_modelRead = false;
    QByteArray m_model;
    std::vector<std::unique_ptr<cv::dnn::Net>> m_idle;
};
