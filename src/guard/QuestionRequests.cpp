/*
 * Sends the question round's three messages; only the answer carries values set here.
 */
#include "guard/QuestionRequests.h"

#include "net/SocketSender.h"

#include "guard.pb.h"

namespace SocketSender {

void GetQuestionList() { send(prototype<::DceQuestionList>(ID_DceQuestionList)); }

void GetQuestionRank() { send(prototype<::DceQuestionRank>(ID_DceQuestionRank)); }

void GetQuestionAnswer(int answer, int id) {
    // Without a message object there is nothing to fill, and nothing is sent.
    if (auto* m = prototype<::DceQuestionAnswer>(ID_DceQuestionAnswer)) {
        m->set_answer(answer);
        m->set_id(id);
        send(m);
    }
}

}  // namespace SocketSender
