"""Peers of the Internet tests on the loopback address.

http FOLDER: serves the folder (with Last-Modified); /slow/N sends N bytes in blocks of 700
bytes with pauses between them.
http11 FOLDER: serves the folder over HTTP/1.1 connections that stay open, one thread each;
/whoami answers the client's port and the request's header lines.
ftp FOLDER USER PASSWORD [PEM]: an FTP server for one account (FTPS when PEM is given), its
log written to FOLDER/../ftp.log.
Prints the port, then serves until killed, or until the test program named by
ARDENIX_PEER_OWNER (its process id) has ended: a test program that crashed leaves no peer
behind to hold its output open.
"""
import functools
import http.server
import logging
import os
import socketserver
import sys
import threading
import time


def serve_http(folder, keep_alive=False):
    class Handler(http.server.SimpleHTTPRequestHandler):
        protocol_version = "HTTP/1.1" if keep_alive else "HTTP/1.0"

        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path == "/whoami":
                body = ("port %d\n" % self.client_address[1] + str(self.headers)).encode()
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            if self.path.startswith("/slow/"):
                size = int(self.path[6:])
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                sent = 0
                while sent < size:
                    block = min(700, size - sent)
                    self.wfile.write(b"s" * block)
                    self.wfile.flush()
                    sent += block
                    time.sleep(0.01)
                return
            super().do_GET()

    handler = functools.partial(Handler, directory=folder)
    if keep_alive:
        server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        server.daemon_threads = True
    else:
        server = socketserver.TCPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def serve_ftp(folder, user, password, pem=None):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler

    class DataHandler(TLS_DTPHandler):
        # pyftpdlib 1.5.7 drops a data connection whose TLS handshake arrives before the
        # transfer command (as curl sends it); its later versions keep reading meanwhile.
        def readable(self):
            return getattr(self, "_ssl_accepting", False) or super().readable()
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(filename=os.path.join(os.path.dirname(folder), "ftp.log"),
                        level=logging.DEBUG)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmw")
    handler = FTPHandler
    if pem:
        handler = TLS_FTPHandler
        from OpenSSL import SSL
        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.use_certificate_chain_file(pem)
        context.use_privatekey_file(pem)
        context.set_session_id(b"ardenix-tests")
        handler.ssl_context = context
        handler.dtp_handler = DataHandler
        handler.tls_control_required = True
        handler.tls_data_required = True
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def end_with_owner():
    owner = int(os.environ.get("ARDENIX_PEER_OWNER", "0"))
    if owner <= 0:
        return

    def watch():
        while True:
            try:
                os.kill(owner, 0)
            except ProcessLookupError:
                os._exit(0)
            except PermissionError:
                pass
            time.sleep(0.5)

    threading.Thread(target=watch, daemon=True).start()


if __name__ == "__main__":
    end_with_owner()
    if sys.argv[1] == "http":
        serve_http(sys.argv[2])
    elif sys.argv[1] == "http11":
        serve_http(sys.argv[2], keep_alive=True)
    else:
        serve_ftp(*sys.argv[2:])
