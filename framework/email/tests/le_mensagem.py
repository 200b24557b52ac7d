"""Parses a received message with Python's email package and prints one
line per header ("H name: value", name in lower case), per defect
("D text") and per part ("P type|file name|Content-ID|disposition|decoded
bytes in hex"; "M type" for a multipart)."""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as arquivo:
    mensagem = email.message_from_binary_file(arquivo, policy=email.policy.compat32)

for nome, valor in mensagem.items():
    print("H %s: %s" % (nome.lower(), valor))
for defeito in mensagem.defects:
    print("D %s" % type(defeito).__name__)
for parte in mensagem.walk():
    for defeito in parte.defects:
        print("D %s" % type(defeito).__name__)
    if parte.is_multipart():
        print("M %s" % parte.get_content_type())
        continue
    print("P %s|%s|%s|%s|%s" % (
        parte.get_content_type(), parte.get_filename() or "", parte.get("Content-ID", ""),
        parte.get("Content-Disposition", ""), (parte.get_payload(decode=True) or b"").hex()))
