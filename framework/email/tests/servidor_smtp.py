"""Test peer of the SMTP client: an aiosmtpd server on 127.0.0.1 with
STARTTLS and AUTH LOGIN (or, "sem-tls", AUTH LOGIN without
TLS), or a silent one that accepts and never answers.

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


def servidor_smtp(args):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    contexto = None
    if args.modo == "smtp":
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(args.cert, args.chave)
    contador = {"n": 0}

    class Tratador:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if "recusado" in address:
                return "550 5.1.1 Destinatario inexistente"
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

    porta = porta_livre()
    controlador = Controller(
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
    p.add_argument("--modo", default="smtp", choices=["smtp", "sem-tls", "mudo"])
    p.add_argument("--cert")
    p.add_argument("--chave")
    p.add_argument("--saida")
    p.add_argument("--usuario", default="")
    p.add_argument("--senha", default="")
    p.add_argument("--limite", type=float, default=120)
    args = p.parse_args()
    if args.modo == "mudo":
        servidor_mudo(args.limite)
    else:
        servidor_smtp(args)


if __name__ == "__main__":
    sys.exit(main())
