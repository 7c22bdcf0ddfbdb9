// The protocol's life cycle and the table of methods the server answers.
#include "tools/vantorc/lsp/language_server.h"

#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/message_stream.h"

namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
// Sent for a request whose method is no string, for a second initialize, and for any request after
// shutdown.
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
// Sent when resolve gets params that are no object, or when rename gets no newName string.
constexpr int kInvalidParams = -32602;
// Any request except initialize gets this until initialize has succeeded.
constexpr int kServerNotInitialized = -32002;
// Carries the text Rename gives for refusing a rename.
constexpr int kRequestFailed = -32803;

// Every response and notification built here starts from this object, so each one carries the
// jsonrpc member.
Json Message() {
  Json message = Json::Object();
  message.Set("jsonrpc", "2.0");
  return message;
}

// The id is echoed as given. For a message that does not parse, a default Json is passed, which is
// Null kind, because no id can be read.
std::string ErrorResponse(const Json &id, int code, const std::string &text) {
  Json error = Json::Object();
  error.Set("code", code);
  error.Set("message", text);
  Json response = Message();
  response.Set("id", id);
  response.Set("error", error);
  return response.Write();
}

// A change value of 1 asks for the whole text, which Changed depends on. Completion triggers on
// "."; signature help triggers on "(", "," and a blank. prepareProvider makes the client send
// textDocument/prepareRename before it renames.
Json Capabilities() {
  Json sync = Json::Object();
  sync.Set("openClose", true);
  sync.Set("change", 1);  // the whole text with every change
  Json completion = Json::Object();
  Json triggers = Json::Array();
  triggers.Push(".");
  completion.Set("triggerCharacters", triggers);
  completion.Set("resolveProvider", true);
  Json signature = Json::Object();
  Json signatureTriggers = Json::Array();
  signatureTriggers.Push("(");
  signatureTriggers.Push(",");
  signatureTriggers.Push(" ");
  signature.Set("triggerCharacters", signatureTriggers);
  Json rename = Json::Object();
  rename.Set("prepareProvider", true);
  Json capabilities = Json::Object();
  capabilities.Set("textDocumentSync", sync);
  capabilities.Set("hoverProvider", true);
  capabilities.Set("completionProvider", completion);
  capabilities.Set("signatureHelpProvider", signature);
  capabilities.Set("definitionProvider", true);
  capabilities.Set("referencesProvider", true);
  capabilities.Set("documentSymbolProvider", true);
  capabilities.Set("renameProvider", rename);
  return capabilities;
}

int Line(const Json &params) {
  return params["position"]["line"].Int(-1);
}
int Column(const Json &params) {
  return params["position"]["character"].Int(-1);
}
// The returned reference points into params, so params must outlive its use.
const std::string &Uri(const Json &params) {
  return params["textDocument"]["uri"].Text();
}

}  // namespace

// A friend of LanguageServer, so its tables can take pointers to the private handlers. Lookups
// scan the tables in order and compare method names exactly, including case.
struct LanguageServerMethods {
  using S = LanguageServer;
  static constexpr struct {
    const char *method;
    S::Request handler;
  } kRequests[] = {
      {"initialize", &S::Initialize},
      {"shutdown", &S::Shutdown},
      {"textDocument/hover", &S::HoverRequest},
      {"textDocument/completion", &S::CompletionRequest},
      {"completionItem/resolve", &S::ResolveRequest},
      {"textDocument/signatureHelp", &S::SignatureRequest},
      {"textDocument/definition", &S::DefinitionRequest},
      {"textDocument/references", &S::ReferencesRequest},
      {"textDocument/documentSymbol", &S::SymbolsRequest},
      {"textDocument/prepareRename", &S::PrepareRenameRequest},
      {"textDocument/rename", &S::RenameRequest},
  };
  // An unknown notification has no entry here and is dropped without an answer, while an unknown
  // request gets kMethodNotFound.
  static constexpr struct {
    const char *method;
    S::Notification handler;
  } kNotifications[] = {
      {"initialized", &S::Ignore},           {"exit", &S::Exit},
      {"textDocument/didOpen", &S::Opened},  {"textDocument/didChange", &S::Changed},
      {"textDocument/didClose", &S::Closed},
  };
};

LanguageServer::Request LanguageServer::FindRequest(const std::string &method) {
  for (const auto &r : LanguageServerMethods::kRequests) {
    if (method == r.method) return r.handler;
  }
  return nullptr;
}

LanguageServer::Notification LanguageServer::FindNotification(const std::string &method) {
  for (const auto &n : LanguageServerMethods::kNotifications) {
    if (method == n.method) return n.handler;
  }
  return nullptr;
}

// A request (with an id) gets its response; a notification may give notifications. Before
// initialize only exit is heard; after shutdown only exit.
std::vector<std::string> LanguageServer::Handle(const std::string &body) {
  // Handlers queue notifications in outgoing_ while a message is handled. Clearing it first keeps
  // the previous message's notifications from being sent again.
  outgoing_.clear();
  Json message;
  if (!ParseJson(body, &message))
    return {ErrorResponse(Json(), kParseError, "the message is no JSON")};
  // Reading never fails, so this is safe before the IsObject check: a body that is no object reads
  // as having no id and no method.
  const Json &id = message["id"];
  const Json &method = message["method"];
  // Only a numeric or string id makes a request. A null or missing id makes the message a
  // notification.
  bool request = id.IsNumber() || id.IsString();
  if (!message.IsObject() || !method.IsString()) {
    if (request) return {ErrorResponse(id, kInvalidRequest, "a request needs a method")};
    // An object with an id but no method is answered, as above; without an id, nothing is sent.
    return {};  // a response to nothing this server asked, or no message at all
  }
  if (!request) {
    Notification handler = FindNotification(method.Text());
    // exit is always heard. Other notifications count only between initialize and shutdown. For
    // example, a didOpen before initialize is dropped, so a later hover on that document answers
    // null.
    bool heard = method.Text() == "exit" || (initialized_ && !shutdown_);
    if (handler != nullptr && heard) (this->*handler)(message["params"]);
    return outgoing_;
  }
  // The checks run in this order: an unknown method first, even before initialize, then not yet
  // initialized, then shut down. Thus an initialize sent after shutdown passes the second check
  // and fails the third.
  Request handler = FindRequest(method.Text());
  if (handler == nullptr) return {ErrorResponse(id, kMethodNotFound, "no method " + method.Text())};
  if (!initialized_ && method.Text() != "initialize") {
    return {ErrorResponse(id, kServerNotInitialized, "initialize comes first")};
  }
  if (shutdown_) return {ErrorResponse(id, kInvalidRequest, "the server has shut down")};
  Answer answer = (this->*handler)(message["params"]);
  // On failure the error response is queued after any notifications the handler queued.
  if (answer.errorCode != 0) {
    outgoing_.push_back(ErrorResponse(id, answer.errorCode, answer.errorMessage));
    return outgoing_;
  }
  Json response = Message();
  response.Set("id", id);
  response.Set("result", answer.result);
  // Inserted at the front, so the response goes out before the notifications queued while it was
  // being handled.
  outgoing_.insert(outgoing_.begin(), response.Write());
  return outgoing_;
}

LanguageServer::Answer LanguageServer::Initialize(const Json &) {
  // A repeated initialize leaves the state as it is and answers with an error.
  if (initialized_) return {Json(), kInvalidRequest, "initialize came already"};
  initialized_ = true;
  Json info = Json::Object();
  info.Set("name", "vantorc");
  Json result = Json::Object();
  result.Set("capabilities", Capabilities());
  result.Set("serverInfo", info);
  return {result};
}

LanguageServer::Answer LanguageServer::Shutdown(const Json &) {
  // From here on every request is refused. Leaving shutdown_ set also makes ExitCode 0.
  shutdown_ = true;
  return {Json()};
}

void LanguageServer::Exit(const Json &) {
  // Only sets the flag. Serve checks it before reading another message.
  exited_ = true;
}

const ProgramIndex *LanguageServer::Document(const Json &params) const {
  auto found = documents_.find(Uri(params));
  // nullptr for a document that is not open. The request handlers then answer a null result, not
  // an error.
  return found == documents_.end() ? nullptr : &found->second;
}

void LanguageServer::Analyze(const std::string &uri, const std::string &text) {
  // documents_[uri] creates or replaces the index. The diagnostics are taken from the stored index
  // and queued, so each open and each change republishes them for the whole text.
  Publish(uri, Diagnostics(documents_[uri] = IndexProgram(text)));
}

void LanguageServer::Publish(const std::string &uri, Json diagnostics) {
  Json params = Json::Object();
  params.Set("uri", uri);
  params.Set("diagnostics", std::move(diagnostics));
  Json notification = Message();
  notification.Set("method", "textDocument/publishDiagnostics");
  notification.Set("params", params);
  // Queued only: the notification is sent when Handle returns outgoing_.
  outgoing_.push_back(notification.Write());
}

void LanguageServer::Opened(const Json &params) {
  const Json &document = params["textDocument"];
  // Ignored unless both uri and text are strings.
  if (document["uri"].IsString() && document["text"].IsString())
    Analyze(document["uri"].Text(), document["text"].Text());
}

// Whole texts only (the server asks for them); the last change is the document now.
void LanguageServer::Changed(const Json &params) {
  const Json &changes = params["contentChanges"];
  // A change to a document that is not open is ignored, so a change never creates a document.
  if (changes.Size() == 0 || documents_.count(Uri(params)) == 0) return;
  const Json &last = changes[changes.Size() - 1];
  // Only the last change counts, since each one carries the whole text. A change with a range,
  // which is partial text, is ignored.
  if (last["text"].IsString() && last["range"].IsNull()) Analyze(Uri(params), last["text"].Text());
}

// A closed document's diagnostics go with it.
void LanguageServer::Closed(const Json &params) {
  // Only a document that was open gets an empty diagnostics list, which clears the client's old
  // ones for it.
  if (documents_.erase(Uri(params)) > 0) Publish(Uri(params), Json::Array());
}

LanguageServer::Answer LanguageServer::HoverRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  // The position may be -1 here when the request has none.
  return {Hover(*index, Line(params), Column(params))};
}

LanguageServer::Answer LanguageServer::CompletionRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  return {Completion(*index, Line(params), Column(params))};
}

LanguageServer::Answer LanguageServer::ResolveRequest(const Json &params) {
  // No document is needed: the params are the completion item itself.
  if (!params.IsObject()) return {Json(), kInvalidParams, "a completion item is expected"};
  return {ResolveCompletion(params)};
}

LanguageServer::Answer LanguageServer::SignatureRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  return {SignatureHelp(*index, Line(params), Column(params))};
}

LanguageServer::Answer LanguageServer::DefinitionRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  return {Definition(*index, Uri(params), Line(params), Column(params))};
}

LanguageServer::Answer LanguageServer::ReferencesRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  // A missing includeDeclaration reads as false, so definitions are left out.
  bool withDefinitions = params["context"]["includeDeclaration"].Bool();
  return {References(*index, Uri(params), Line(params), Column(params), withDefinitions)};
}

LanguageServer::Answer LanguageServer::SymbolsRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  return {DocumentSymbols(*index)};
}

LanguageServer::Answer LanguageServer::PrepareRenameRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  return {PrepareRename(*index, Line(params), Column(params))};
}

LanguageServer::Answer LanguageServer::RenameRequest(const Json &params) {
  const ProgramIndex *index = Document(params);
  if (index == nullptr) return {Json()};
  Json edit;
  std::string error;
  // Checked after the document lookup, so for an unknown document the answer is null even when
  // newName is missing.
  if (!params["newName"].IsString()) return {Json(), kInvalidParams, "newName is missing"};
  if (!Rename(*index, Uri(params), Line(params), Column(params), params["newName"].Text(), &edit,
              &error)) {
    return {Json(), kRequestFailed, error};
  }
  return {edit};
}

int Serve(FILE *in, FILE *out) {
  LanguageServer server;
  std::string body;
  // The loop ends on exit or at the end of the input. Reaching the end after shutdown still gives
  // 0, and without shutdown gives 1.
  while (!server.Exited() && ReadMessage(in, &body)) {
    // Every message Handle returns is written, in its order: the response first, then
    // notifications.
    for (const std::string &message : server.Handle(body)) WriteMessage(out, message);
  }
  return server.ExitCode();
}
