// vantorc lsp: the language server. Handle takes one message of the client and gives the
// messages to send back; Serve runs it over a pair of streams until the client says exit.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/vantorc/lsp/json.h"
#include "tools/vantorc/lsp/program_index.h"

class LanguageServer {
 public:
  std::vector<std::string> Handle(const std::string &body);
  bool Exited() const { return exited_; }
  // 0 after shutdown then exit, 1 after an exit without shutdown, as the protocol asks.
  int ExitCode() const { return shutdown_ ? 0 : 1; }

 private:
  struct Answer {
    Answer(Json value = Json(), int code = 0, std::string message = "")
        : result(std::move(value)), errorCode(code), errorMessage(std::move(message)) {}
    Json result;
    int errorCode;  // a response error when not 0
    std::string errorMessage;
  };
  using Request = Answer (LanguageServer::*)(const Json &params);
  using Notification = void (LanguageServer::*)(const Json &params);

  static Request FindRequest(const std::string &method);
  static Notification FindNotification(const std::string &method);

  Answer Initialize(const Json &params);
  Answer Shutdown(const Json &params);
  Answer HoverRequest(const Json &params);
  Answer CompletionRequest(const Json &params);
  Answer ResolveRequest(const Json &params);
  Answer SignatureRequest(const Json &params);
  Answer DefinitionRequest(const Json &params);
  Answer ReferencesRequest(const Json &params);
  Answer SymbolsRequest(const Json &params);
  Answer PrepareRenameRequest(const Json &params);
  Answer RenameRequest(const Json &params);

  void Opened(const Json &params);
  void Changed(const Json &params);
  void Closed(const Json &params);
  void Exit(const Json &params);
  void Ignore(const Json &) {}

  // The document a request names, or nullptr.
  const ProgramIndex *Document(const Json &params) const;
  void Analyze(const std::string &uri, const std::string &text);
  void Publish(const std::string &uri, Json diagnostics);

  std::map<std::string, ProgramIndex> documents_;
  std::vector<std::string> outgoing_;  // notifications of the message being handled
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;

  friend struct LanguageServerMethods;
};

// Reads messages from in and answers on out until exit or the end of the input; the exit code.
int Serve(FILE *in, FILE *out);
