/*
 * Builds the shared state and the link objects in member order, each taking references only to
 * members declared before it. It wires the link's reply lines to the dispatcher, and the link's
 * stop and rate signals to the poller.
 */
#include "link/Host.h"

namespace kx4 {

Host::Host(SerialPort& port, Prompter& prompter, const ParameterSource& parameters, QObject* parent)
    : QObject(parent),
      link(state, port, settings, display),
      poller(state, run, link, display),
      registers(state, link),
      statusWords(state, run, poller, status, parameters),
      dispatcher(state, link, poller, registers, statusWords, display, status, parameters,
                 [this](const QString& model) { emit modelToSetUp(model); }),
      parameters_(parameters),
      port_(port),
      prompter_(prompter) {
    link.setReplyHandler([this](const QString& line) {
        dispatcher.ParseReply(line);
        // The poller learns of each reply only after the dispatcher has handled it.
        poller.ReplyDispatched();
    });
    connect(&link, &Link::stopStatusWatchRequested, &poller, &Poller::StopStatusWatch);
    connect(&link, &Link::intervalsChosen, &poller, &Poller::setIntervals);
}

}  // namespace kx4
