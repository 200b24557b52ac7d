"""Test peer of the SMTP client: an aiosmtpd server on 127.0.0.1 with
STARTTLS and AUTH LOGIN (or, "sem-tls", AUTH LOGIN without
TLS; "recusa-data", answering DATA with 554 and going on), a silent one
that accepts and never answers ("mudo"), or a slow one that sends its
bytes one every half second: the greeting ("lento"), the reply to EHLO
over TLS ("lento-tls") or the TLS handshake ("lento-aperto").

Every address the server takes in RCPT is appended to
<saida>/destinatarios.log.

Each message received is written to <saida>/mensagem-<n>.eml (the bytes as
received) with <saida>/mensagem-<n>.json (envelope and session). Prints
"PRONTO <porta>" once listening; ends by itself after --limite seconds.
"""
import argparse
import asyncio
import os
import signal
import socket
import ssl
import sys
import threading
import time


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def servidor_mudo(limite):
    escuta = socket.socket()
    escuta.bind(("127.0.0.1", 0))
    escuta.listen(4)
    print("PRONTO", escuta.getsockname()[1], flush=True)
    conexoes = []
    escuta.settimeout(limite)
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        try:
            conexao, _ = escuta.accept()
            conexoes.append(conexao)  # kept open, never answered
        except socket.timeout:
            break


def pinga(conexao, enviar, bytes_):
    for i in range(len(bytes_)):
        enviar(bytes_[i:i + 1])
        time.sleep(0.5)


def le_linha(conexao):
    linha = b""
    while not linha.endswith(b"\n"):
        c = conexao.recv(1)
        if not c:
            raise ConnectionError("fechou")
        linha += c
    return linha


def atende_lento(conexao, args):
    lenta = b"220 " + b"x" * 76 + b"\r\n"
    try:
        if args.modo == "lento":
            pinga(conexao, conexao.sendall, lenta)
            return
        conexao.sendall(b"220 lento ESMTP\r\n")
        le_linha(conexao)
        conexao.sendall(b"250-lento\r\n250 STARTTLS\r\n")
        le_linha(conexao)
        conexao.sendall(b"220 vai\r\n")
        if args.modo == "lento-aperto":
            # A handshake record announcing 16 KB, then its bytes one by one.
            pinga(conexao, conexao.sendall, b"\x16\x03\x03\x40\x00" + b"\x00" * 200)
            return
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(args.cert, args.chave)
        segura = contexto.wrap_socket(conexao, server_side=True)
        le_linha(segura)
        pinga(segura, segura.sendall, b"250" + lenta[3:])
    except (OSError, ConnectionError):
        pass
    finally:
        conexao.close()


def servidor_lento(args):
    escuta = socket.socket()
    escuta.bind(("127.0.0.1", 0))
    escuta.listen(4)
    print("PRONTO", escuta.getsockname()[1], flush=True)
    escuta.settimeout(args.limite)
    fim = time.monotonic() + args.limite
    while time.monotonic() < fim:
        try:
            conexao, _ = escuta.accept()
        except socket.timeout:
            break
        threading.Thread(target=atende_lento, args=(conexao, args), daemon=True).start()


def servidor_smtp(args):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

    contexto = None
    if args.modo == "smtp":
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(args.cert, args.chave)
    contador = {"n": 0}

    class Tratador:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if "recusado" in address:
                return "550 5.1.1 Destinatario inexistente"
            with open(os.path.join(args.saida, "destinatarios.log"), "a") as log:
                log.write(address + "\n")
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            contador["n"] += 1
            base = os.path.join(args.saida, "mensagem-%d" % contador["n"])
            with open(base + ".sessao", "w") as arquivo:
                arquivo.write("de=%s\n" % envelope.mail_from)
                arquivo.write("para=%s\n" % ",".join(envelope.rcpt_tos))
                arquivo.write("tls=%d\n" % (session.ssl is not None))
                arquivo.write("autenticado=%d\n" % bool(session.authenticated))
                arquivo.write("apresentacao=%s\n" % session.host_name)
            with open(base + ".eml", "wb") as arquivo:
                arquivo.write(envelope.original_content)
            return "250 Message accepted for delivery"

    def autentica(server, session, envelope, mechanism, auth_data):
        ok = (mechanism == "LOGIN" and isinstance(auth_data, LoginPassword)
              and auth_data.login == args.usuario.encode()
              and auth_data.password == args.senha.encode())
        return AuthResult(success=ok)

    class SmtpRecusaData(SMTP):
        async def smtp_DATA(self, arg):
            await self.push("554 5.7.1 Mensagem recusada")

    class Controlador(Controller):
        def factory(self):
            if args.modo == "recusa-data":
                return SmtpRecusaData(self.handler, **self.SMTP_kwargs)
            return super().factory()

    porta = porta_livre()
    controlador = Controlador(
        Tratador(), hostname="127.0.0.1", port=porta,
        tls_context=contexto, require_starttls=contexto is not None,
        authenticator=autentica, auth_required=args.usuario != "",
        auth_require_tls=contexto is not None, decode_data=False,
        ident="teste ESMTP")
    controlador.start()
    print("PRONTO", porta, flush=True)
    parar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: parar.set())
    parar.wait(args.limite)
    controlador.stop()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--modo", default="smtp",
                   choices=["smtp", "sem-tls", "recusa-data", "mudo", "lento", "lento-tls", "lento-aperto"])
    p.add_argument("--cert")
    p.add_argument("--chave")
    p.add_argument("--saida")
    p.add_argument("--usuario", default="")
    p.add_argument("--senha", default="")
    p.add_argument("--limite", type=float, default=120)
    args = p.parse_args()
    if args.modo == "mudo":
        servidor_mudo(args.limite)
    elif args.modo.startswith("lento"):
        servidor_lento(args)
    else:
        servidor_smtp(args)


if __name__ == "__main__":
    sys.exit(main())
