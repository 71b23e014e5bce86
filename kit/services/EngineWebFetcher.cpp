#include "kit/services/EngineWebFetcher.h"

#include "engine/net/WebRequest.h"

namespace kit {

HttpFetcher EngineWebFetcher() {
  return [](HttpGet get, std::function<void(HttpResult)> done) -> AbortFetch {
    engine::WebRequestOptions options;
    options.timeoutSeconds = static_cast<double>(get.timeout.count()) / 1000.0;
    options.maxBytes = get.maxBytes;
    engine::WebRequest request = engine::WebRequest::Get(get.url, options);
    request.Then([done = std::move(done)](const engine::WebResult& r) {
      HttpResult out;
      out.status = r.status;
      out.body = r.body;
      out.error = r.error;
      // A 2xx that still failed was cut off (over the size cap, broken transfer): no usable answer.
      const bool httpError = !r.success && r.status != 0 && (r.status < 200 || r.status > 299);
      out.transportOk = r.success || httpError;
      done(std::move(out));
    });
    return [request]() mutable { request.Abort(); };
  };
}

}  // namespace kit
