#pragma once
// Request builders of the question round; none shows the busy overlay.

namespace SocketSender {

void GetQuestionList();                      // DceQuestionList
void GetQuestionRank();                      // DceQuestionRank
void GetQuestionAnswer(int answer, int id);  // DceQuestionAnswer: 1 A, 2 B, 3 C for question id

}  // namespace SocketSender
